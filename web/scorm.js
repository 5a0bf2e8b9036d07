// Reports the pupil's series to a learning platform (Moodle's SCORM activity
// and any other SCORM 1.2 player) when ORBEL is played as a SCORM package.
// It finds the platform's API in a frame above the page, else in the window
// that opened it, and starts the session, the lesson "incomplete". Then it
// follows the program's events on the canvas (docs/web.md): each answer is
// an interaction, each series' end a score of 0 to 100 (ten points a
// question), the best of the attempt kept, the lesson "completed"; each is
// committed at once. When the page goes, it tells the session's time and
// ends the session. Without a platform, or when the platform refuses or
// throws, the exercise plays on as on its own.
'use strict';

(function () {
    const canvas = document.getElementById('orbel');
    // The answers as the program names them, by kind; SCORM 1.2 names a
    // choice by a letter.
    const Answers = ['adjacents', 'alternes internes', 'correspondants', 'opposés par le sommet'];
    const Letters = ['a', 'b', 'c', 'd'];

    // The API object, in this window or the nearest above it that holds one;
    // a frame of another origin hides it, and the search stops there.
    function apiAbove(start) {
        let view = start;
        for (let depth = 0; view && depth < 16; ++depth) {
            try {
                if (view.API && typeof view.API.LMSInitialize === 'function')
                    return view.API;
            } catch (error) {
                return null;
            }
            if (!view.parent || view.parent === view)
                return null;
            view = view.parent;
        }
        return null;
    }
    function findApi() {
        try {
            return apiAbove(window) || (window.opener ? apiAbove(window.opener) : null);
        } catch (error) {
            return null;
        }
    }

    let api = findApi();

    // One call of the API; null when it throws. What it answers does not
    // stop the exercise.
    function call(name, ...args) {
        if (!api)
            return null;
        try {
            return api[name](...args);
        } catch (error) {
            return null;
        }
    }
    const set = (element, value) => call('LMSSetValue', element, String(value));
    const get = (element) => {
        const value = call('LMSGetValue', element);
        return value === null || value === undefined ? '' : String(value);
    };
    const commit = () => call('LMSCommit', '');

    if (!api || String(call('LMSInitialize', '')) !== 'true') {
        api = null;
        return;
    }
    const started = Date.now();

    // An attempt taken up again keeps what it has: its status once done, its
    // best score, its interactions and its count of series.
    const status = get('cmi.core.lesson_status');
    if (!['completed', 'passed', 'failed'].includes(status))
        set('cmi.core.lesson_status', 'incomplete');
    const raw = get('cmi.core.score.raw');
    let best = raw !== '' && isFinite(Number(raw)) ? Number(raw) : null;
    let interactions = parseInt(get('cmi.interactions._count'), 10) || 0;
    const kept = /(?:^|;)series=(\d+)/.exec(get('cmi.suspend_data'));
    let series = kept ? Number(kept[1]) : 0;
    commit();

    const two = (n) => String(n).padStart(2, '0');
    // SCORM 1.2's clock time (HH:MM:SS) and time span (HHHH:MM:SS.SS).
    function clock(date) {
        return two(date.getHours()) + ':' + two(date.getMinutes()) + ':' + two(date.getSeconds());
    }
    function span(milliseconds) {
        const hundredths = Math.max(0, Math.round(milliseconds / 10));
        const seconds = Math.floor(hundredths / 100);
        return String(Math.floor(seconds / 3600)).padStart(4, '0') + ':' + two(Math.floor(seconds / 60) % 60)
            + ':' + two(seconds % 60) + '.' + two(hundredths % 100);
    }
    const letter = (name) => Letters[Answers.indexOf(name)] || '';

    let asked = null;
    canvas.addEventListener('orbel-question', (event) => {
        if (event.detail.number === 1) {
            ++series;
            set('cmi.suspend_data', 'series=' + series);
            commit();
        }
        asked = new Date();
    });
    canvas.addEventListener('orbel-answer', (event) => {
        const detail = event.detail, judged = new Date();
        const shown = asked || judged;
        const element = 'cmi.interactions.' + interactions++ + '.';
        set(element + 'id', 'serie' + series + '-question' + detail.number);
        set(element + 'type', 'choice');
        set(element + 'student_response', detail.answer === null ? '' : letter(detail.answer));
        set(element + 'correct_responses.0.pattern', letter(detail.expected));
        set(element + 'result', detail.right ? 'correct' : 'wrong');
        set(element + 'time', clock(shown));
        set(element + 'latency', span(judged - shown));
        commit();
    });
    canvas.addEventListener('orbel-series-end', (event) => {
        const score = event.detail.score * 10;
        if (best === null || score > best) {
            best = score;
            set('cmi.core.score.min', 0);
            set('cmi.core.score.max', 100);
            set('cmi.core.score.raw', score);
        }
        set('cmi.core.lesson_status', 'completed');
        commit();
    });

    let finished = false;
    window.addEventListener('pagehide', () => {
        if (finished)
            return;
        finished = true;
        set('cmi.core.session_time', span(Date.now() - started));
        call('LMSFinish', '');
    });
})();
