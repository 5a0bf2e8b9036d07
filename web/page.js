// Starts ORBEL on the page's canvas, keeps the keyboard in it, fits it to a
// small screen, and keeps the site for visits without the network.
'use strict';

(function () {
    const program = document.currentScript.dataset.program;
    const canvas = document.getElementById('orbel');
    const status = document.getElementById('status');
    const framed = window.self !== window.top;
    const Width = 696, Height = 480;

    function say(text) {
        status.textContent = text;
        status.hidden = false;
        canvas.style.visibility = 'hidden';
    }

    loadProgram(program, canvas, {
        unsupported: () => say('Ce navigateur ne peut pas ouvrir ORBEL : il lui faut WebAssembly et WebGL. '
                               + 'Essayez avec un navigateur récent.'),
        failed: () => say('ORBEL n’a pas pu démarrer. Rechargez la page pour réessayer.'),
        stopped: () => say('ORBEL s’est arrêté. Rechargez la page pour recommencer.'),
        started: () => {
            status.hidden = true;
            canvas.style.visibility = 'visible';
            keepForOffline();
        },
    });
    // The page's own message, for when its scripts cannot run, is not needed.
    document.getElementById('stuck').remove();

    // The keyboard stays with the exercise. Tab goes round the window's
    // controls, as on the desktop; alone on its page, never on to the
    // browser's. In a frame, the program lets Tab past the last control
    // leave, as the page around it expects. A click beside the window leaves
    // the keyboard with it. (The browser's own keys, such as Ctrl+L or F6,
    // still leave the page.)
    canvas.addEventListener('keydown', (event) => {
        if (event.key === 'Tab' && !framed)
            event.preventDefault();
    });
    document.addEventListener('mousedown', (event) => {
        if (event.target !== canvas)
            event.preventDefault();
    });
    canvas.addEventListener('blur', () => {
        setTimeout(() => {
            if (document.hasFocus() && (document.activeElement === document.body || !document.activeElement))
                canvas.focus();
        });
    });
    if (framed)
        canvas.setAttribute('aria-describedby', 'orbel-leave');

    // On a screen smaller than the window (a phone, a tablet upright), the
    // page is laid out wide enough for the whole window and the browser
    // shows it scaled to fit; the pupil can still zoom.
    // The browser applies a new viewport at a later frame, not at once, and
    // may settle the screen's size after the page has started: the fit is
    // measured two frames after the screen's width is asked for, and made
    // anew whenever the screen's shape changes (a turn, a late size), which
    // the fit itself leaves as it is.
    const viewport = document.querySelector('meta[name=viewport]');
    let shape = 0;
    function fitToScreen() {
        shape = innerWidth / innerHeight;
        viewport.content = 'width=device-width, initial-scale=1';
        requestAnimationFrame(() => requestAnimationFrame(() => {
            const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
            if (width < Width || height < Height) {
                // The scale too: a page drawn once keeps its scale otherwise.
                const fitted = Math.ceil(Math.max(Width, Height * width / height));
                viewport.content = 'width=' + fitted + ', initial-scale=' + (width / fitted).toFixed(4);
            }
        }));
    }
    fitToScreen();
    window.addEventListener('resize', () => {
        if (Math.abs(innerWidth / innerHeight - shape) > 0.02)
            fitToScreen();
    });

    // Once the program runs, so that the service worker's copies come after
    // the program's own download, from the browser's cache where the host
    // allows.
    function keepForOffline() {
        if ('serviceWorker' in navigator && document.documentElement.dataset.offline !== 'no')
            navigator.serviceWorker.register('sw.js').catch(() => {});
    }
})();
