// Starts ORBEL on the page's canvas, keeps the keyboard in it, fits it to a
// small screen, and keeps the site for visits without the network.
'use strict';

(function () {
    const program = document.currentScript.dataset.program;
    // None inside a learning platform, where the site is a SCORM package.
    const serviceWorker = document.currentScript.dataset.serviceWorker;
    const canvas = document.getElementById('orbel');
    const status = document.getElementById('status');
    const Width = 696, Height = 480;

    function say(text) {
        status.textContent = text;
        status.hidden = false;
        canvas.style.visibility = 'hidden';
    }

    const loader = QtLoader({
        canvasElements: [canvas],
        showLoader: () => say('Chargement d’ORBEL…'),
        showError: () => say(loader.canLoadQt
            ? 'ORBEL n’a pas pu démarrer. Rechargez la page pour réessayer.'
            : 'Ce navigateur ne peut pas ouvrir ORBEL : il lui faut WebAssembly et WebGL. '
              + 'Essayez avec un navigateur récent.'),
        showExit: () => say('ORBEL s’est arrêté. Rechargez la page pour recommencer.'),
        showCanvas: () => {
            status.hidden = true;
            canvas.style.visibility = 'visible';
        },
    });
    loader.loadEmscriptenModule(program);

    // The keyboard stays with the exercise. Tab goes round the window's
    // controls, as on the desktop, never on to the browser's; a click beside
    // the window leaves the keyboard with it. (The browser's own keys, such as
    // Ctrl+L or F6, still leave the page.)
    canvas.addEventListener('keydown', (event) => {
        if (event.key === 'Tab')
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

    if (serviceWorker && 'serviceWorker' in navigator)
        navigator.serviceWorker.register(serviceWorker).catch(() => {});
})();
