// The installer's pages, one after the other, in one 640 x 420 window: welcome, licence,
// products and forms, destination, progress, finish. Each page answers where to go next.
zolt.execute_js('rsrc://payload.js');
zolt.execute_js('rsrc://page_common.js');
zolt.execute_js('rsrc://page_welcome.js');
zolt.execute_js('rsrc://page_licence.js');
zolt.execute_js('rsrc://page_products.js');
zolt.execute_js('rsrc://page_destination.js');
zolt.execute_js('rsrc://page_progress.js');
zolt.execute_js('rsrc://page_finish.js');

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
