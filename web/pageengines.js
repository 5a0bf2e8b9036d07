// What some browsers' engines need before ORBEL starts, which Qt 6.4 does not
// do for them.
'use strict';

(function () {
    const canvas = document.getElementById('orbel');

    // WebKitGTK gives Tab with Shift held as the key "Unidentified" (its code
    // is still "Tab"), which Qt ignores: the canvas gets it again as Tab, and
    // the browser does not take the keyboard away.
    for (const type of ['keydown', 'keyup']) {
        window.addEventListener(type, (event) => {
            if (event.target !== canvas || event.key !== 'Unidentified' || event.code !== 'Tab')
                return;
            event.preventDefault();
            event.stopImmediatePropagation();
            canvas.dispatchEvent(new KeyboardEvent(type, {
                key: 'Tab', code: 'Tab', shiftKey: event.shiftKey, ctrlKey: event.ctrlKey, altKey: event.altKey,
                metaKey: event.metaKey, repeat: event.repeat, bubbles: true, cancelable: true,
            }));
        }, true);
    }

    // Qt asks for the clipboard's permissions and drops the answer; an engine
    // that knows no such permission (WebKit) refuses, and nothing would handle
    // the refusal.
    const permissions = navigator.permissions;
    if (permissions && typeof permissions.query === 'function') {
        const query = permissions.query.bind(permissions);
        permissions.query = (descriptor) => {
            const answer = query(descriptor);
            answer.catch(() => {});
            return answer;
        };
    }
})();
