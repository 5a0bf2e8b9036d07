// Starts ORBEL on the page's canvas, keeps the keyboard in it, fits it to a
// small screen, and keeps the site for visits without the network.
'use strict';

(function () {
    const program = document.currentScript.dataset.program;
    // None inside a learning platform, where the site is a SCORM package.
    const serviceWorker = document.currentScript.dataset.serviceWorker;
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
        unsupported: () => say('Ce navigateur ne peut pas ouvrir ORBEL : il lui faut WebAssembly et WebGL. '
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

    // On phones and tablets Qt adds a hidden text field to the page, for an
    // on-screen keyboard that the window never asks for: a screen reader
    // would meet a field without a name.
    new MutationObserver((changes) => {
        for (const change of changes) {
            for (const node of change.addedNodes) {
                if (node instanceof HTMLInputElement) {
                    node.setAttribute('aria-hidden', 'true');
                    node.tabIndex = -1;
                }
            }
        }
    }).observe(document.body, { childList: true, subtree: true });

    // On a screen smaller than the window (a phone, a tablet upright), the
    // page is laid out wide enough for the whole window and the browser
    // shows it scaled to fit; the pupil can still zoom.
    // The browser applies a new viewport at a later frame, not at once, and
    // may settle the screen's size after the page has started: the fit is
    // measured two frames after the screen's width is asked for, and made
    // anew whenever the screen's shape changes (a turn, a late size), which
    // the fit itself leaves as it is.
    // In a frame smaller than the window (a learning platform's player, a
    // school's page), the window is shown scaled down to fit it, following
    // the frame's size; where the frame follows the page's height (MathALÉA),
    // by its width alone. A frame may run the page's scripts before it has a
    // size, and then gets it without a resize event: the page's own box is
    // watched instead. Qt takes the canvas's size from the box the browser
    // draws it in: it is given the canvas's own size instead, so that it lays
    // out the whole window, and touches are brought back to the canvas's own
    // pixels, as the mouse's already are.
    const frame = document.getElementById('frame');
    const byWidth = new URLSearchParams(location.search).has('numeroExercice');
    let scale = 1;
    function fitToFrame() {
        if (!innerWidth || !innerHeight)
            return;
        scale = Math.min(1, innerWidth / Width, byWidth ? 1 : innerHeight / Height);
        document.body.classList.toggle('scaled', scale < 1);
        frame.style.transform = scale < 1
            ? 'translate(' + Math.max(0, (innerWidth - Width * scale) / 2) + 'px, '
              + Math.max(0, byWidth ? 0 : (innerHeight - Height * scale) / 2) + 'px) scale(' + scale + ')'
            : '';
    }
    if (framed) {
        const box = Element.prototype.getBoundingClientRect;
        canvas.getBoundingClientRect = function () {
            const shown = box.call(canvas);
            return new DOMRect(shown.left, shown.top, canvas.offsetWidth, canvas.offsetHeight);
        };
        const touches = typeof Touch === 'function' ? Touch.prototype : {};
        const clientX = Object.getOwnPropertyDescriptor(touches, 'clientX')?.get;
        const clientY = Object.getOwnPropertyDescriptor(touches, 'clientY')?.get;
        const unscaled = (event) => {
            if (scale === 1 || !clientX)
                return;
            const shown = box.call(canvas);
            for (const list of [event.touches, event.targetTouches, event.changedTouches]) {
                for (const touch of list) {
                    if (Object.prototype.hasOwnProperty.call(touch, 'clientX'))
                        continue;
                    const x = shown.left + (clientX.call(touch) - shown.left) / scale;
                    const y = shown.top + (clientY.call(touch) - shown.top) / scale;
                    Object.defineProperty(touch, 'clientX', { value: x });
                    Object.defineProperty(touch, 'clientY', { value: y });
                }
            }
        };
        for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
            window.addEventListener(type, unscaled, { capture: true, passive: true });
        fitToFrame();
        new ResizeObserver(fitToFrame).observe(document.documentElement);
    }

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
    if (!framed)
        fitToScreen();
    window.addEventListener('resize', () => {
        if (framed)
            return;
        if (Math.abs(innerWidth / innerHeight - shape) > 0.02)
            fitToScreen();
    });

    // Once the program runs, so that the service worker's copies come after
    // the program's own download, from the browser's cache where the host
    // allows.
    function keepForOffline() {
        if (serviceWorker && 'serviceWorker' in navigator)
            navigator.serviceWorker.register(serviceWorker).catch(() => {});
    }
})();
