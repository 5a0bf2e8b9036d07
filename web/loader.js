// Loads a Qt program on the page: its runtime (NAME.js) and its code
// (NAME.wasm), both asked for at once, the code compiled as it arrives.
//
// Hosts that do not compress (a learning platform's file server, many
// school sites) would send the code three times its size: there the page
// asks for the copy compressed ahead (NAME.wasm.gz) and unpacks it itself.
// Nothing is run from text (no eval), so that a host's Content-Security-Policy
// need only allow the page's own scripts and WebAssembly.
'use strict';

function loadProgram(name, canvas, show) {
    if (typeof WebAssembly !== 'object' || typeof DecompressionStream !== 'function') {
        show.unsupported();
        return;
    }
    const code = fetchCode(name).then((response) => WebAssembly.compileStreaming(response));
    const runtime = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = name + '.js';
        script.onload = resolve;
        script.onerror = () => reject(new Error(script.src + ' did not load'));
        document.head.appendChild(script);
    });
    const webgl = document.createElement('canvas').getContext('webgl');
    if (!webgl) {
        show.unsupported();
        return;
    }
    webgl.getExtension('WEBGL_lose_context')?.loseContext();

    let running = false, stopped = false;
    const stop = () => {
        if (!stopped)
            (running ? show.stopped : show.failed)();
        stopped = true;
    };
    Promise.all([code, runtime]).then(([module]) => createQtAppInstance({
        instantiateWasm: (imports, success) => {
            WebAssembly.instantiate(module, imports).then((instance) => success(instance, module), stop);
            return {};
        },
        preRun: [(instance) => { instance.qtContainerElements = [canvas]; }],
        onRuntimeInitialized: () => {
            running = true;
            show.started();
        },
        print: () => {},
        printErr: () => {},
        onAbort: stop,
        // The program returns from main() at once and runs on: only an
        // exit with an error stops it.
        quit: (status) => {
            if (status !== 0)
                stop();
        },
    })).catch(stop);
}

// The program's code as the host sends it where the host compresses it or
// serves it from a cache; else, or where it does not come at all, the copy
// compressed ahead, unpacked as it arrives.
function fetchCode(name) {
    const plain = new AbortController();
    return fetch(name + '.wasm', { signal: plain.signal })
        .then((response) => {
            if (!response.ok || !response.headers.get('Content-Encoding')) {
                plain.abort();
                return null;
            }
            return asCode(response.body);
        })
        .catch(() => null)
        .then((code) => code || fetch(name + '.wasm.gz').then((response) => {
            if (!response.ok)
                throw new Error(response.url + ': ' + response.status);
            return unpacked(response.body).then(asCode);
        }));
}

// Some hosts send a .gz file unpacked already, saying it is gzip-encoded:
// its first bytes tell.
function unpacked(body) {
    const reader = body.getReader();
    return reader.read().then(({ value, done }) => {
        const rest = new ReadableStream({
            start(controller) {
                if (!done)
                    controller.enqueue(value);
            },
            pull(controller) {
                return reader.read().then((next) => next.done ? controller.close() : controller.enqueue(next.value));
            },
            cancel(reason) {
                return reader.cancel(reason);
            },
        });
        const gzip = !done && value.length >= 2 && value[0] === 0x1f && value[1] === 0x8b;
        return gzip ? rest.pipeThrough(new DecompressionStream('gzip')) : rest;
    });
}

function asCode(body) {
    return new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
}
