// The window's pictures, as the desktop draws them: each picture pixel a
// whole block of device pixels in its ink, white left transparent. Their
// runs come packed from the build (packpictures.py).
'use strict';

window.orbelPictures = (function () {
    function unpack(bytes) {
        let at = 0;
        const number = () => {
            let value = 0, shift = 0, byte;
            do {
                byte = bytes[at++];
                value += (byte & 0x7f) * 2 ** shift;
                shift += 7;
            } while (byte & 0x80);
            return value;
        };
        const picture = () => {
            const width = number(), height = number();
            const ink = 'rgb(' + bytes[at] + ',' + bytes[at + 1] + ',' + bytes[at + 2] + ')';
            at += 3;
            const runs = new Int32Array(3 * number());
            let row = 0, right = 0;
            for (let i = 0; i < runs.length; i += 3) {
                const skipped = number();
                const x = skipped ? number() : right + number();
                row += skipped;
                right = x + number();
                runs.set([x, row, right - x], i);
            }
            return { width, height, ink, runs };
        };
        const bubbles = number(), figures = number();
        return {
            bubbles: Array.from({ length: bubbles }, picture),
            figures: Array.from({ length: figures }, picture),
        };
    }

    // Draws a picture at the top left of its canvas, at the screen's pixel
    // ratio: the block of picture pixel x spans device pixels round(x * r)
    // to round((x + 1) * r), as a painter scaled by r fills whole pixels.
    function draw(canvas, picture) {
        const ratio = window.devicePixelRatio || 1;
        const at = (v) => Math.round(v * ratio);
        canvas.style.width = picture.width + 'px';
        canvas.style.height = picture.height + 'px';
        canvas.width = at(picture.width);
        canvas.height = at(picture.height);
        const painter = canvas.getContext('2d');
        painter.fillStyle = picture.ink;
        const runs = picture.runs;
        for (let i = 0; i < runs.length; i += 3) {
            const x = runs[i], y = runs[i + 1], w = runs[i + 2];
            painter.fillRect(at(x), at(y), at(x + w) - at(x), at(y + 1) - at(y));
        }
        canvas.orbelPicture = picture;
    }

    // The window in the middle of the page, at whole device pixels, so
    // that its pictures' blocks fall on the screen's own pixels. The browser
    // lays out in 64ths of a CSS pixel: the place is one of those too.
    function place(windowBox) {
        const ratio = window.devicePixelRatio || 1;
        const snapped = (free) => {
            let device = Math.max(0, Math.floor(free / 2 * ratio));
            for (let d = device; d >= 0 && d > device - 64; --d) {
                const sixtyFourths = d / ratio * 64;
                if (Math.abs(sixtyFourths - Math.round(sixtyFourths)) < 1e-6) {
                    device = d;
                    break;
                }
            }
            return device / ratio + 'px';
        };
        const page = document.documentElement;
        windowBox.style.left = snapped(page.clientWidth - windowBox.offsetWidth);
        windowBox.style.top = snapped(page.clientHeight - windowBox.offsetHeight);
    }

    return {
        place,
        loaded: fetch('pictures.bin').then((response) => {
            if (!response.ok)
                throw new Error('pictures.bin: ' + response.status);
            return response.arrayBuffer();
        }).then((buffer) => unpack(new Uint8Array(buffer))),
        draw,
    };
})();
