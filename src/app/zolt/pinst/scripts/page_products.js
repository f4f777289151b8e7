// Products and forms: a check box per product and form, all on at first.
function page_products(shell, state) {
  var page = new Page('Choose the Plug-ins');
  page.lines(['Tick the plug-ins to install, in each form you use.'], 118, FONT_SMALL);
  var col = { au: 330, vst2: 450 };
  page.label('Plug-in', TEXT_X + 10, 146, 200, 18, FONT_BOLD);
  page.label(FORM_NAMES.au, col.au - 22, 146, 110, 18, FONT_BOLD);
  page.label(FORM_NAMES.vst2, col.vst2 - 8, 146, 110, 18, FONT_BOLD);
  var boxes = {};
  var row_h = Math.min(24, Math.floor(190 / Math.max(1, state.products.length)));
  for (var i = 0; i < state.products.length; ++i) {
    var p = state.products[i];
    var y = 172 + row_h * i;
    page.label(p.name, TEXT_X + 10, y + 1, 200, 18);
    for (var form in col) {
      if (p.packs[form]) {
        var ref = page.keep(zolt.gui.create_flip_flop({ path: 'rsrc://check', x: col[form], y: y }));
        zolt.gui.set_flip_flop({ ref: ref, on_flag: !!state.chosen[p.packs[form].pack] });
        boxes[ref] = p.packs[form].pack;
      }
    }
  }
  var note = 0;
  var quit = page.button('quit', LEFT_X, BAR_Y);
  var back = page.button('back', BACK_X, BAR_Y);
  var next = page.button('next', NEXT_X, BAR_Y);
  zolt.gui.synchronize();
  var go = null;
  while (go === null) {
    var s = zolt.gui.wait_signal();
    if (boxes[s]) {
      state.chosen[boxes[s]] = !state.chosen[boxes[s]];
    } else if (s === quit) {
      go = 'quit';
    } else if (s === back) {
      go = 'back';
    } else if (s === next) {
      if (chosen_packs(state).length > 0) {
        go = 'next';
      } else if (note === 0) {
        note = page.label('Tick at least one plug-in to continue.', 140, 383, 250, 18, FONT_SMALL);
        zolt.gui.synchronize();
      }
    }
  }
  page.end();
  return go;
}
