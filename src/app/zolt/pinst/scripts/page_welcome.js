// Welcome: what the installer puts on the machine.
function page_welcome(shell, state) {
  var page = new Page('Welcome to the ZoltWerks Plugin Installer');
  var names = [];
  for (var i = 0; i < state.products.length; ++i) {
    names.push(state.products[i].name);
  }
  var y = page.lines(['This installer puts the ZoltWerks plug-ins on this computer,',
                      'in the Audio Unit and VST 2 forms your music software loads.'], 132);
  y = page.lines(['Plug-ins in this installer:'], y + 16, FONT_BOLD);
  for (var j = 0; j < names.length; j += 4) {
    y = page.lines([names.slice(j, j + 4).join(', ')], y);
  }
  page.lines(['Quit your music software before you continue.', 'Click Continue to read the licence.'], y + 16);
  var quit = page.button('quit', LEFT_X, BAR_Y);
  var next = page.button('next', NEXT_X, BAR_Y);
  zolt.gui.synchronize();
  var go = null;
  while (go === null) {
    var s = zolt.gui.wait_signal();
    go = (s === quit) ? 'quit' : (s === next) ? 'next' : null;
  }
  page.end();
  return go;
}
