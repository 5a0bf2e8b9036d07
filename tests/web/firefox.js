'use strict';
// Drives Firefox for firefox.py, with puppeteer-core over WebDriver BiDi: one
// request a line on standard input, as JSON {id, code, args}, where code is
// the body of an async function of (puppeteer, state, args); one answer a
// line on standard output, {id, result} or {id, error}. Firefox goes when
// standard input closes.
const puppeteer = require('puppeteer-core');
const readline = require('readline');

const state = {};
const AsyncFunction = (async () => {}).constructor;
const answer = (line) => process.stdout.write(JSON.stringify(line) + '\n');
const requests = readline.createInterface({ input: process.stdin });
requests.on('line', async (line) => {
    const { id, code, args } = JSON.parse(line);
    try {
        const result = await new AsyncFunction('puppeteer', 'state', 'args', code)(puppeteer, state, args);
        answer({ id, result: result === undefined ? null : result });
    } catch (error) {
        answer({ id, error: String((error && error.stack) || error) });
    }
});
requests.on('close', async () => {
    try {
        if (state.browser)
            await state.browser.close();
    } finally {
        process.exit(0);
    }
});
