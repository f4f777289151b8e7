// The licence: its text in a scrolled picture; going on accepts it.
function page_licence(shell, state) {
  var page = new Page('Software Licence Agreement');
  page.lines(['Please read the licence below. Clicking Continue means you accept it.'], 118, FONT_SMALL);
  page.keep(zolt.gui.create_scroll_image({ path: 'rsrc://licence', scroll: 'rsrc://thumb', x: TEXT_X, y: 142,
                                           width: 472, height: 210, sb_width: 12, sb_sprung_x: 0,
                                           sb_sprung_y: 6, sb_sprung_w: 12, sb_sprung_h: 20 }));
  var quit = page.button('quit', LEFT_X, BAR_Y);
  var back = page.button('back', BACK_X, BAR_Y);
  var next = page.button('next', NEXT_X, BAR_Y);
  zolt.gui.synchronize();
  var go = null;
  while (go === null) {
    var s = zolt.gui.wait_signal();
    go = (s === quit) ? 'quit' : (s === back) ? 'back' : (s === next) ? 'next' : null;
  }
  page.end();
  return go;
}
