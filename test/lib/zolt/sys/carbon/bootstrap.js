// The boot script of the resource loader's test application.
run('installer');
