// Answers MathALÉA's protocol for external apps, when MathALÉA shows the page
// in a frame: its address then carries numeroExercice (and seed, which the
// program reads itself, so that the teacher's view and the pupil's ask the
// same questions). The page tells MathALÉA its height, at start and whenever
// it changes, and at each series' end its score out of 10, with the ten
// questions and answers in a few words of French HTML. Only to the frame
// above, and only then: opened on its own, or without numeroExercice, the
// page posts nothing.
'use strict';

(function () {
    const given = new URLSearchParams(location.search).get('numeroExercice');
    if (given === null || given === '' || window.parent === window)
        return;
    // MathALÉA tells the messages of its exercise by their number.
    const numeroExercice = /^\d+$/.test(given) ? Number(given) : given;
    const canvas = document.getElementById('orbel');

    function post(message) {
        message.numeroExercice = numeroExercice;
        try {
            window.parent.postMessage(message, '*');
        } catch (error) {
            // Nothing to tell it with: the exercise plays on.
        }
    }

    // The height of what the page shows, the window, as drawn (scaled down
    // to the frame's width where the frame is narrower): not the page's own,
    // which is the frame's, so that a frame sized to it keeps it. Measured a
    // frame later, once the page has fitted the window to a new size, which
    // it does as the page's own box changes (page.js).
    let height = null;
    const shown = Element.prototype.getBoundingClientRect;
    function tellHeight() {
        requestAnimationFrame(tellShownHeight);
    }
    function tellShownHeight() {
        const now = Math.ceil(shown.call(canvas).height);
        if (now !== height) {
            height = now;
            post({ type: 'height', height });
        }
    }
    tellHeight();
    const watch = new ResizeObserver(tellHeight);
    watch.observe(canvas);
    watch.observe(document.documentElement);

    const escape = (text) => String(text).replace(/[&<>"']/g,
        (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
    const quoted = (name) => '«\u00a0' + escape(name) + '\u00a0»';

    let answers = [];
    canvas.addEventListener('orbel-question', (event) => {
        if (event.detail.number === 1)
            answers = [];
    });
    canvas.addEventListener('orbel-answer', (event) => {
        const { expected, answer, right } = event.detail;
        answers.push(right ? quoted(expected) + '\u00a0: bonne réponse'
            : quoted(expected) + ' attendu, ' + (answer === null ? 'pas de réponse' : quoted(answer) + ' répondu'));
    });
    canvas.addEventListener('orbel-series-end', (event) => {
        const { score, questions } = event.detail;
        const finalState = '<p>ORBEL, couples d’angles\u00a0: ' + score + ' sur ' + questions + '</p><ol>'
            + answers.map((line) => '<li>' + line + '</li>').join('') + '</ol>';
        post({ type: 'mathaleaSendScore', score, numberOfQuestions: questions, finalState });
    });
})();
