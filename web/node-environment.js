// A test program under node works on the machine's own files and sees the environment it was
// started with (its data and content folders come from there), as a native test program does.
// Every top-level folder of the machine is mounted at its own path; the program's standard streams
// and /dev stay its own, so a test can redirect its standard error into a file.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  Object.assign(ENV, process.env);
  var fs = require('fs');
  fs.readdirSync('/').forEach(function (name) {
    var path = '/' + name;
    var stat = fs.statSync(path, { throwIfNoEntry: false });
    if (['dev', 'proc', 'sys'].indexOf(name) >= 0 || !stat || !stat.isDirectory()) return;
    if (!FS.analyzePath(path).exists) FS.mkdir(path);
    FS.mount(NODEFS, { root: path }, path);
  });
  FS.chdir(process.cwd());
});
