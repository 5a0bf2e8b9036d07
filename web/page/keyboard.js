// The window's keys, as on the desktop: Tab goes round the tab stops (an
// answer is one only while checked), alone on its page; in a frame it leaves
// past the ends. The arrow keys move between the answers, and from a push
// button along the tab order. Enter and Space press the focused button, and a
// held key presses once.
'use strict';

(function () {
    const windowBox = document.getElementById('orbel');
    const framed = window.self !== window.top;
    const stops = Array.from(windowBox.querySelectorAll('[data-tab]'))
        .sort((a, b) => Number(a.dataset.tab) - Number(b.dataset.tab));
    const isAnswer = (control) => control.classList.contains('orbel-radio');
    const target = (control) => control.querySelector('input') || control;
    const tabStop = (control) => !control.hidden && (!isAnswer(control) || target(control).checked);
    const current = () => stops.find((control) => control.contains(document.activeElement));

    // Tab and Shift+Tab: from the focused control, or from the window's ends.
    function tab(event, next) {
        const from = current();
        const start = from ? stops.indexOf(from) : next ? -1 : stops.length;
        const step = next ? 1 : -1;
        for (let i = start + step, seen = 0; seen <= stops.length; i += step, ++seen) {
            if (i < 0 || i >= stops.length) {
                if (framed)
                    return;     // the browser takes the focus out of the frame
                i = (i + stops.length) % stops.length;
            }
            if (tabStop(stops[i])) {
                event.preventDefault();
                target(stops[i]).focus();
                return;
            }
        }
        event.preventDefault();
    }

    // An arrow on an answer: the answer above or below, checked too when the
    // answer left was (one exclusive group); none past the ends. On a push
    // button: the visible control before or after it, round the tab order.
    function arrow(next, vertical) {
        const from = current();
        if (!from)
            return;
        if (isAnswer(from)) {
            const answers = stops.filter((control) => isAnswer(control) && !control.hidden);
            const to = vertical ? answers[answers.indexOf(from) + (next ? 1 : -1)] : null;
            if (to) {
                if (target(from).checked)
                    target(to).click();
                target(to).focus();
            }
            return;
        }
        const at = stops.indexOf(from);
        for (let k = 1; k < stops.length; ++k) {
            const to = stops[(at + (next ? k : stops.length - k)) % stops.length];
            if (!to.hidden) {
                target(to).focus();
                return;
            }
        }
    }

    const Arrows = { ArrowUp: [false, true], ArrowDown: [true, true], ArrowLeft: [false, false],
                     ArrowRight: [true, false] };
    windowBox.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.altKey || event.metaKey)
            return;
        if (event.key === 'Tab') {
            tab(event, !event.shiftKey);
        } else if (event.key in Arrows && !event.shiftKey) {
            event.preventDefault();
            arrow(...Arrows[event.key]);
        } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
            event.preventDefault();     // no default button
        }
    });

    // A key that presses (Enter, Space) presses once however long it is
    // held: its repeats come marked, or as presses of a key still down
    // (src/heldkeys.h). A key down as the page lost the keyboard is up again.
    const down = new Set();
    addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' && event.key !== ' ')
            return;
        if (event.repeat || down.has(event.code || event.key)) {
            event.preventDefault();
            event.stopImmediatePropagation();
            return;
        }
        down.add(event.code || event.key);
    }, true);
    addEventListener('keyup', (event) => down.delete(event.code || event.key), true);
    addEventListener('blur', () => down.clear());

    // A click beside the controls leaves the focus where it is, as on the
    // desktop.
    windowBox.addEventListener('mousedown', (event) => {
        if (!event.target.closest('.orbel-radio, .orbel-button'))
            event.preventDefault();
    });

    // Alone on its page, the window starts with the keyboard on its first
    // tab stop, as the desktop's does.
    windowBox.addEventListener('orbel-ready', () => {
        if (!framed) {
            const first = stops.find(tabStop);
            if (first)
                target(first).focus();
        }
    });
})();
