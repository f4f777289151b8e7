// The test bundle's boot script: one waiting request, then a script that never ends, so that
// the tests can quit or destroy a running engine.
zolt.console.log('boot');
zolt.sys.dialog_ok({ title: 't', message: 'm', ok: 'o' });
zolt.console.log('answered');
for (;;) {}
