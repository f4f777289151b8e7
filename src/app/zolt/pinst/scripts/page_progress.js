// The install itself: the glowing bar fills while the chosen packs go in, and stops glowing
// at the end.
function page_progress(shell, state) {
  var page = new Page('Installing');
  var packs = chosen_packs(state);
  page.lines(['Installing ' + packs.length + (packs.length === 1 ? ' plug-in' : ' plug-ins') +
              '. This takes a moment.'], 132);
  page.keep(zolt.gui.create_image({ path: 'rsrc://track', x: 118, y: 200 }));
  var bar = page.keep(zolt.gui.create_progress({ x: 120, y: 202, width: 400, height: 16,
                                                 sprung: { path: 'rsrc://bar', x: 8, y: 0, width: 4, height: 16 } }));
  zolt.gui.synchronize();

  var tokens = { au: '%AU%', vst2: '%VST%' };
  for (var form in tokens) {
    zolt.inst.substitute({ pattern: tokens[form], replacement: install_folder(state.destination[form]) });
  }
  var names = [];
  for (var i = 0; i < packs.length; ++i) {
    var p = packs[i];
    var top = tokens[p.form] + '/' + p.bundle;
    zolt.inst.trash({ pack: p.pack, path: top });
    for (var j = 0; j < p.files.length; ++j) {
      var f = p.files[j];
      zolt.inst.describe({ pack: p.pack, path: top + '/' + f[1], rsrc: f[0], rc_id: String(j + 1),
                           rights: f[2], weight: Math.max(1, f[3]) });
    }
    names.push(p.pack);
  }
  state.result = zolt.inst.install(names);
  zolt.console.log('install ' + (state.result === null ? 'done' : state.result));
  zolt.gui.stop_glowing({ ref: bar });
  page.lines([state.result === null ? 'All files are in place.' : 'Some files could not be installed.'], 236);
  var next = page.button('next', NEXT_X, BAR_Y);
  zolt.gui.synchronize();
  while (zolt.gui.wait_signal() !== next) {
  }
  page.end();
  return 'next';
}
