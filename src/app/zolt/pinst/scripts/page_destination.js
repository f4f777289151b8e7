// The destination: a folder for each form chosen, typed or picked with the folder chooser;
// Tab goes from one field to the next.
function page_destination(shell, state) {
  var page = new Page('Choose the Destination');
  page.lines(['The plug-ins go into these folders. Type a folder or click Choose...'], 118, FONT_SMALL);
  var sprung = { path: 'rsrc://field', x: 8, y: 8, width: 8, height: 8 };
  var forms = chosen_forms(state);
  var fields = {};
  var choosers = {};
  var chain = [];
  for (var k = 0; k < forms.length; ++k) {
    var form = forms[k];
    var y = 152 + 72 * k;
    page.label(FORM_NAMES[form] + ' plug-ins folder:', TEXT_X, y, 400, 18, FONT_BOLD);
    var field = page.keep(zolt.gui.create_text_input({ x: TEXT_X, y: y + 24, width: 436, height: 26, sprung: sprung,
                                                        font: FONT }));
    zolt.gui.set_text({ ref: field, text: state.destination[form] });
    fields[form] = field;
    choosers[page.button('choose', 496, y + 22)] = form;
    chain.push(field);
  }
  if (chain.length > 1) {
    zolt.gui.set_focus_chain(chain);
  }
  var quit = page.button('quit', LEFT_X, BAR_Y);
  var back = page.button('back', BACK_X, BAR_Y);
  var next = page.button('install', NEXT_X, BAR_Y);
  zolt.gui.synchronize();
  var go = null;
  while (go === null) {
    var s = zolt.gui.wait_signal();
    if (choosers[s]) {
      var c = choosers[s];
      var answer = zolt.sys.directory_selector({ title: 'Choose the ' + FORM_NAMES[c] + ' plug-ins folder',
                                                 path: install_folder(zolt.gui.get_text({ ref: fields[c] })) });
      if (answer && answer.error === 0 && answer.path) {
        zolt.gui.set_text({ ref: fields[c], text: shown_folder(answer.path) });
      }
    } else if (s === quit) {
      go = 'quit';
    } else if (s === back) {
      go = 'back';
    } else if (s === next) {
      go = 'next';
    }
  }
  for (var form2 in fields) {
    state.destination[form2] = zolt.gui.get_text({ ref: fields[form2] });
  }
  page.end();
  return go;
}
