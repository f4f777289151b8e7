// The end: success, or the failure with where to look.
function page_finish(shell, state) {
  var ok = (state.result === null);
  var page = new Page(ok ? 'Installation Complete' : 'Installation failed');
  if (ok) {
    var lines = ['The plug-ins were installed successfully.', '', 'Start your music software: it finds them in'];
    var forms = chosen_forms(state);
    for (var i = 0; i < forms.length; ++i) {
      lines.push(real_folder(state.destination[forms[i]]));
    }
    page.lines(lines, 132);
  } else {
    page.lines(['Some plug-ins could not be put into their folders.', '',
                'Check that you may write to the folders you chose, then run the',
                'installer again. The installer\'s log has the details.'], 132);
  }
  var finish = page.button('finish', NEXT_X, BAR_Y);
  zolt.gui.synchronize();
  while (zolt.gui.wait_signal() !== finish) {
  }
  page.end();
  return 'next';
}
