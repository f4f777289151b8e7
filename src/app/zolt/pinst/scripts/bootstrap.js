// The installer's pages, one after the other, in one 640 x 420 window: welcome, licence,
// products and forms, destination, progress, finish. Each page answers where to go next.
// A part that is missing or does not run ends the installer before any page: it cannot go on.
['payload.js', 'page_common.js', 'page_welcome.js', 'page_licence.js', 'page_products.js',
 'page_destination.js', 'page_progress.js', 'page_finish.js'].forEach(function (name) {
  var failure = zolt.execute_js('rsrc://' + name);
  if (failure !== null) {
    throw new Error(failure);
  }
});

(function () {
  var state = {
    products: products_of(PAYLOAD),
    chosen: {},
    destination: { au: AUDIO_PLUGINS + '/Components', vst2: AUDIO_PLUGINS + '/VST' },
    result: null
  };
  for (var i = 0; i < PAYLOAD.length; ++i) {
    state.chosen[PAYLOAD[i].pack] = true;
  }
  var pages = [page_welcome, page_licence, page_products, page_destination, page_progress, page_finish];
  var shell = open_shell();
  var at = 0;
  while (at >= 0 && at < pages.length) {
    var go = pages[at](shell, state);
    if (go === 'quit') {
      break;
    }
    at += (go === 'back') ? -1 : 1;
  }
  close_shell(shell);
  zolt.console.log('installer closed at page ' + at);
})();
