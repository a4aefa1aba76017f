// Before main(): the program sees the environment of the Node.js process (getenv).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    for (var name in process.env) ENV[name] = process.env[name];
});
