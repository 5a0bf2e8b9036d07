// The page's controls for the exercise's core (orbel.wasm): what
// core/controls.h asks of a view, done on the window's elements, which the
// build wrote from the design; the pupil's presses handed to the core; the
// series' events dispatched on the window's element (docs/web.md).
'use strict';

(function () {
    const windowBox = document.getElementById('orbel');
    // In the design's order of creation, which the page keeps.
    const controls = Array.from(windowBox.querySelectorAll(
        '.orbel-picture, .orbel-label, .orbel-radio, .orbel-button'));
    const index = (name) => controls.indexOf(document.getElementById('orbel-' + name));
    const label2 = document.getElementById('orbel-Label2');
    const button2 = document.getElementById('orbel-Button2');
    const choices = controls.filter((control) => control.classList.contains('orbel-radio'));
    const bubble = document.getElementById('orbel-Image1');
    // The owl's words as the desktop breaks them, by text.
    const lines = new Map(JSON.parse(document.getElementById('orbel-lines').textContent)
        .map((broken) => [broken.join(' '), broken]));

    const encoder = new TextEncoder(), decoder = new TextDecoder();
    let core = null, memory = null, pictures = null;
    const bytes = (at, length) => new Uint8Array(memory.buffer, at, length);
    const string = (at, length) => decoder.decode(bytes(at, length));
    const cString = (at) => {
        const all = new Uint8Array(memory.buffer, at);
        return decoder.decode(all.subarray(0, all.indexOf(0)));
    };

    function textOf(control) {
        if (control.classList.contains('orbel-wrapped') && control.children.length)
            return Array.from(control.children, (line) => line.textContent).join(' ');
        return (control.querySelector('span') || control).textContent;
    }

    function setText(control, text) {
        if (!control.classList.contains('orbel-wrapped')) {
            (control.querySelector('span') || control).textContent = text;
            return;
        }
        control.replaceChildren(...(text ? lines.get(text) || [text] : []).map((line) => {
            const element = document.createElement('div');
            element.textContent = line;
            return element;
        }));
    }

    const box = (control) => control.dataset.box.split(' ').map(Number);

    function drawPicture(control) {
        if (!pictures)
            return;
        if (control !== bubble) {
            orbelPictures.draw(control, pictures.figures[controls.indexOf(control)]);
            return;
        }
        // The bubble as reduced for the box it lies in.
        const [, , width, height] = box(control);
        const fitting = pictures.bubbles.filter((p) => p.width <= width && p.height <= height);
        orbelPictures.draw(control, fitting.reduce((a, b) => (b.width > a.width ? b : a)));
    }

    const radio = (control) => control.querySelector('input');

    // An answer is a tab stop only while checked.
    function tabStops() {
        for (const choice of choices)
            radio(choice).tabIndex = radio(choice).checked ? 0 : -1;
    }

    function focus(control) {
        (control.querySelector('input') || control).focus();
    }

    // What a screen reader says with an element besides its name: a hidden
    // text that the element names, which every engine passes on (WebKit
    // drops aria-description).
    function setDescription(element, text) {
        let said = document.getElementById(element.id + '-said');
        if (!said) {
            said = document.createElement('span');
            said.id = element.id + '-said';
            said.hidden = true;
            document.body.append(said);
            element.setAttribute('aria-describedby', said.id);
        }
        said.textContent = text;
    }

    // What a screen reader says with the window: the question while one
    // waits, the owl's words when no control has the focus.
    function describe() {
        let said = '';
        if (core && !button2.hidden)
            said = cString(core.questionInWords());
        else if (!controls.some((control) => control.contains(document.activeElement)))
            said = textOf(label2);
        setDescription(windowBox, said);
    }

    const answerName = (kind) => (kind >= 1 && kind <= 4 ? textOf(choices[kind - 1]) : null);
    let expected = 0;
    function dispatch(name, detail) {
        windowBox.dispatchEvent(new CustomEvent(name, { detail, bubbles: true }));
    }

    const page = {
        show: (c) => {
            controls[c].hidden = false;
        },
        hide: (c) => {
            // The focus stays in the window, on the window itself.
            if (controls[c].contains(document.activeElement))
                windowBox.focus();
            controls[c].hidden = true;
        },
        isHidden: (c) => (controls[c].hidden ? 1 : 0),
        setBox: (c, x, y, width, height) => {
            const control = controls[c];
            Object.assign(control.style, { left: x + 'px', top: y + 'px' });
            if (control.dataset.box) {
                control.dataset.box = [x, y, width, height].join(' ');
                drawPicture(control);
            } else {
                Object.assign(control.style, { width: width + 'px', height: height + 'px' });
            }
        },
        setText: (c, at, length) => setText(controls[c], string(at, length)),
        text: (c, at, capacity) => encoder.encodeInto(textOf(controls[c]), bytes(at, capacity)).written,
        isChecked: (c) => (radio(controls[c]).checked ? 1 : 0),
        uncheck: (c) => {
            radio(controls[c]).checked = false;
            tabStops();
        },
        setFocus: (c) => focus(controls[c]),
        setDescription: (c, at, length) => setDescription(controls[c], string(at, length)),
        questionAsked: (number, kind, figure, point1, position1, point2, position2) => {
            expected = kind;
            dispatch('orbel-question', {
                number, kind: answerName(kind), figure, point1: String.fromCharCode(point1), position1,
                point2: String.fromCharCode(point2), position2,
            });
        },
        answerJudged: (number, answer, right) => dispatch('orbel-answer', {
            number, answer: answerName(answer), expected: answerName(expected), right: !!right,
        }),
        seriesEnded: (score) => dispatch('orbel-series-end', { score, questions: 10 }),
    };

    function press(button) {
        if (core)
            core.press(index(button.id.slice('orbel-'.length)));
        describe();
    }

    for (const button of windowBox.querySelectorAll('.orbel-button'))
        button.addEventListener('click', () => press(button));
    windowBox.addEventListener('change', tabStops);
    windowBox.addEventListener('focusin', describe);
    windowBox.addEventListener('focusout', () => setTimeout(describe));

    const wasm = fetch('orbel.wasm');
    const imports = {
        page,
        wasi_snapshot_preview1: { proc_exit: () => { throw new Error('ORBEL stopped'); } },
    };
    const instance = WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(wasm, imports)
        : wasm.then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports));
    // The window starts with its font: its words never show in another.
    const font = document.fonts.load(getComputedStyle(windowBox).font).catch(() => null);
    Promise.all([instance, orbelPictures.loaded, font]).then(([{ instance: { exports } }, drawn]) => {
        core = exports;
        memory = exports.memory;
        pictures = drawn;
        for (const control of controls) {
            if (control.classList.contains('orbel-picture'))
                drawPicture(control);
        }
        setText(label2, textOf(label2));
        core._initialize();
        // The core reads no clock: the time of day, in milliseconds, seeds it.
        const now = new Date(Date.now());
        core.start(((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000
                   + now.getMilliseconds());
        const seed = new URLSearchParams(location.search).get('seed');
        if (seed) {
            const written = encoder.encodeInto(seed, bytes(core.buffer(), 1023)).written;
            bytes(core.buffer() + written, 1)[0] = 0;
            core.seed();
        }
        // The pictures again whenever the screen's pixel ratio changes.
        const redraw = () => {
            matchMedia('(resolution: ' + devicePixelRatio + 'dppx)')
                .addEventListener('change', redraw, { once: true });
            orbelPictures.place(windowBox);
            for (const control of controls) {
                if (control.classList.contains('orbel-picture'))
                    drawPicture(control);
            }
        };
        redraw();
        addEventListener('resize', () => orbelPictures.place(windowBox));
        windowBox.removeAttribute('aria-busy');
        describe();
        windowBox.dispatchEvent(new Event('orbel-ready'));
    });
})();
