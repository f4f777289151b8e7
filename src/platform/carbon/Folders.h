// Folder Manager: special folders by domain and folder type.
//
// The folders map to Linux as follows (the environment is read at every call; a variable that
// is unset or empty, or for the XDG variables not absolute, takes its default):
//
//   user domain
//     'pref' Preferences          $XDG_CONFIG_HOME              (~/.config)
//     'logs' Logs                 $XDG_STATE_HOME/Logs          (~/.local/state/Logs)
//     'asup' Application Support  $XDG_DATA_HOME                (~/.local/share)
//     'cach' Caches               $XDG_CACHE_HOME               (~/.cache)
//     'font' Fonts                $XDG_DATA_HOME/fonts
//     'trsh' Trash                $XDG_DATA_HOME/Trash/files
//     'temp' Temporary items      $TMPDIR                       (/tmp)
//     'desk' Desktop, 'docs' Documents, 0xB5646F63 Music, 'cusr' home, 'apps' Applications,
//     'fram' Frameworks: ~/Desktop, ~/Documents, ~/Music, ~, ~/Applications, ~/.local/lib
//     'dlib' the domain's Library folder: $XDG_DATA_HOME
//   local domain: the machine's own additions
//     'pref' first entry of $XDG_CONFIG_DIRS (/etc/xdg), 'asup' first entry of $XDG_DATA_DIRS
//     (/usr/local/share), 'font' that folder's fonts, 'logs' /var/log, 'cach' /var/cache,
//     'apps' /opt, 'fram' /usr/local/lib, 'sdat' /var/tmp, 'temp' $TMPDIR (/tmp),
//     'dlib' the same folder as 'asup'
//   user and local domains: 'aplg' Audio Plug-ins, the domain's Library folder's Audio/Plug-Ins
//     (VST 2 bundles go into its VST folder), 'acmp' Components, that folder's Components
//   system domain (and kOnSystemDisk): the distribution's own folders
//     'pref' /etc, 'asup' /usr/share, 'font' /usr/share/fonts, 'logs' /var/log,
//     'cach' /var/cache, 'fram' /usr/lib, 'apps' /usr/bin, 'temp' $TMPDIR (/tmp)
//   every domain: 'root' the root folder /
//   kOnAppropriateDisk: the user domain's folder, else the local domain's, else the system's
//
// ~ is $HOME, or the password database's home folder when HOME is unset.
#pragma once

#include "platform/carbon/Files.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  kOnSystemDisk = -32768,
  kOnAppropriateDisk = -32767,
  kSystemDomain = -32766,
  kLocalDomain = -32765,
  kNetworkDomain = -32764,
  kUserDomain = -32763,
  kClassicDomain = -32762
};

enum {
  kCreateFolder = 1,
  kDontCreateFolder = 0
};

// Folder types (four-character codes).
enum {
  kRootFolderType = 0x726F6F74,                // 'root'
  kPreferencesFolderType = 0x70726566,         // 'pref'
  kLogsFolderType = 0x6C6F6773,                // 'logs'
  kApplicationSupportFolderType = 0x61737570,  // 'asup'
  kCachedDataFolderType = 0x63616368,          // 'cach'
  kFontsFolderType = 0x666F6E74,               // 'font'
  kTrashFolderType = 0x74727368,               // 'trsh'
  kTemporaryFolderType = 0x74656D70,           // 'temp'
  kDesktopFolderType = 0x6465736B,             // 'desk'
  kDocumentsFolderType = 0x646F6373,           // 'docs'
  kMusicDocumentsFolderType = 0xB5646F63,      // 'µdoc'
  kCurrentUserFolderType = 0x63757372,         // 'cusr'
  kApplicationsFolderType = 0x61707073,        // 'apps'
  kFrameworksFolderType = 0x6672616D,          // 'fram'
  kSharedUserDataFolderType = 0x73646174,      // 'sdat'
  kDomainLibraryFolderType = 0x646C6962,       // 'dlib': a domain's Library folder
  kAudioPlugInsFolderType = 0x61706C67,        // 'aplg'
  kAudioComponentsFolderType = 0x61636D70      // 'acmp'
};

// The folder of that type in that domain, made with its missing parents when createFolder is
// true. The user's Logs folder, which the platform keeps for every account, is made when
// missing whatever createFolder says. fnfErr when the folder is missing (and not to be made)
// or the type has no folder in the domain; nsvErr for an unknown domain or volume;
// errFSNotAFolder when a file is in the way.
OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder, FSRef* foundRef);

// A folder in which an item can be prepared before it replaces the object at path: on the same
// filesystem as that object, writable by this process, its path ending in "/" (NUL-terminated
// in the buffer). The temporary folder ($TMPDIR, else /tmp) when it is on that filesystem, else
// the nearest writable folder at or above the object's own folder on it. fnfErr when nothing is
// at path, permErr when no such folder is writable, paramErr for a null or short buffer. No
// flags are known.
OSStatus FSPathGetTemporaryDirectoryForReplaceObject(const UInt8* path, UInt8* tempDirPath, UInt32 maxPathSize,
                                                     OptionBits flags);

#ifdef __cplusplus
}
#endif
