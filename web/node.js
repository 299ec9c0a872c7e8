// The Node.js build of the game (scripts/web-scenario runs the scenario files on it): it sees the
// variables of its own process that the desktop game reads (the content and save folders, the
// language), as the desktop program does.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) {
    if (/^(PORTLOT_|XDG_|HOME$|TMPDIR$|LANG$|LANGUAGE$|LC_)/.test(name)) ENV[name] = process.env[name];
  }
  // The content lies beside the program, as on the desktop.
  if (!ENV['PORTLOT_CONTENT_DIR']) ENV['PORTLOT_CONTENT_DIR'] = require('path').join(__dirname, 'content');
});
