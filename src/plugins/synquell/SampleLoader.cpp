#include "SampleLoader.h"

#include "basic/fnc.h"
#include "sys/sys_mac/FileOp.h"
#include "zolt/lsfw/LibSndFileWrapper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

zolt::lsfw::LibSndFileWrapper& use_sndfile() { return zolt::lsfw::LibSndFileWrapper::use_instance(); }

}  // namespace

SampleLoader::~SampleLoader() { close_file(); }

int SampleLoader::do_set_info(const char* path_0, int chn_info) {
  close_file();
  _chn_info = chn_info;
  _path[0] = '\0';
  if (path_0 == nullptr || std::strlen(path_0) >= std::size_t(PATH_LEN)) {
    return -1;  // a path cut to the buffer would name another file
  }
  basic::strncpy_0(_path, path_0, PATH_LEN);

  const std::string sys_path = sys::FileOp::conv_path_port_to_sys(_path);
  // A relative path names no file by itself: the candidate folders (the program's own folder
  // first) are searched for it, never the process's current folder.
  if (sys_path.empty() || sys_path[0] != '/' || !sys::FileOp::is_existing(sys_path)) {
    return -1;
  }
  _info = SF_INFO{};
  _file_ptr = use_sndfile().open(sys_path.c_str(), SFM_READ, &_info);
  if (_file_ptr == nullptr) {
    return -1;
  }
  const bool raw_flag = ((_info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW);
  if (use_sndfile().perror(_file_ptr) != 0 || raw_flag || _info.channels < 1 || _info.channels > 2 ||
      _info.frames < 1 || _info.frames > MAX_FRAMES) {
    close_file();
    return -1;
  }
  _nbr_chn = _info.channels;
  _len = _info.frames;
  _pos_deliv = 0;
  _pos_file = 0;
  _buf_pos = 0;
  _buf_frames = 0;
  _whole_flag = false;
  _buf.assign(std::size_t(BUF_FRAMES * _nbr_chn), 0.0f);
  return 0;
}

void SampleLoader::close_file() {
  if (_file_ptr != nullptr) {
    use_sndfile().close(_file_ptr);
    _file_ptr = nullptr;
  }
  _len = -1;
  _pos_deliv = 0;
  _nbr_chn = 0;
  _buf_pos = 0;
  _buf_frames = 0;
  _whole_flag = false;
  std::vector<float>().swap(_buf);
}

int SampleLoader::restart(long pos) {
  if (_file_ptr == nullptr || _len < 1) {
    return Err_NO_FILE;
  }
  _pos_deliv = pos;
  _pos_file = (_len + pos % _len) % _len;
  if (_whole_flag) {
    _buf_pos = long(_pos_file);
    _buf_frames = long(_len);
    return 0;
  }
  _buf_pos = 0;
  _buf_frames = 0;
  if (use_sndfile().seek(_file_ptr, _pos_file, SEEK_SET) != _pos_file) {
    return Err_SEEK;
  }
  return 0;
}

int SampleLoader::get_block(float buf_ptr[], long nbr_spl) {
  if (_buf.empty() || _file_ptr == nullptr || _len < 0 || _nbr_chn == 0) {
    return Err_NOT_READY;
  }
  return load_data(buf_ptr, nbr_spl);
}

// The file is read BUF_FRAMES frames at a time and served from the buffer: the mip-map builder
// asks for a few tens of frames a call, and a read of the file for each made the load of a
// program's samples mostly system calls.
int SampleLoader::load_data(float buf_ptr[], long nbr_spl) {
  int ret = 0;
  const int chn = std::clamp(_chn_info, 0, _nbr_chn - 1);
  while (ret == 0 && nbr_spl > 0) {
    if (_buf_pos >= _buf_frames && _whole_flag) {
      _buf_pos = 0;  // the whole file again, from frame 0 (_pos_file went round)
    } else if (_buf_pos >= _buf_frames) {
      // The buffer is used up: the file stands at _pos_file.
      const long fill = long(std::min<std::int64_t>(_len - _pos_file, BUF_FRAMES));
      _buf_pos = 0;
      _buf_frames = 0;
      if (use_sndfile().readf_float(_file_ptr, _buf.data(), fill) != fill) {
        ret = Err_SHORT_READ;
        break;
      }
      _buf_frames = fill;
      _whole_flag = (_pos_file == 0 && fill == _len);
    }
    const long work = std::min(_buf_frames - _buf_pos, nbr_spl);
    convert_block(buf_ptr, _buf_pos, work, chn);
    _buf_pos += work;
    _pos_deliv += work;
    _pos_file += work;
    buf_ptr += work;
    nbr_spl -= work;
    if (_pos_file >= _len) {
      _pos_file = 0;
      if (!_whole_flag && use_sndfile().seek(_file_ptr, 0, SEEK_SET) != 0) {
        ret = Err_SEEK;
      }
    }
  }
  return ret;
}

void SampleLoader::convert_block(float dst_ptr[], long buf_pos, long nbr_spl, int chn) const {
  const float* src_ptr = _buf.data() + buf_pos * _nbr_chn + chn;
  if (_nbr_chn == 1) {
    std::copy(src_ptr, src_ptr + nbr_spl, dst_ptr);
    return;
  }
  for (long i = 0; i < nbr_spl; ++i) {
    dst_ptr[i] = src_ptr[i * _nbr_chn];
  }
}

void SampleLoader::store_block(short dst_ptr[], const float src_ptr[], long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    float v = src_ptr[i] * 32768.0f;
    if (!(v == v)) {
      v = 0;  // a float file may hold NaN
    }
    v = std::clamp(v, -65536.0f, 65536.0f);
    const long long r = std::llrint(2.0 * double(v) + 0.5) >> 1;
    dst_ptr[i] = short(std::clamp(r, -32768LL, 32767LL));
  }
}
