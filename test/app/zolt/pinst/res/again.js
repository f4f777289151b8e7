zolt.execute_js('rsrc://again.js');
