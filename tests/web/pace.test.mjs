// The pace holds in the browser: 1500 steps a second unless changed, '+' and '-', a hidden tab
// takes no steps and goes on where it was when shown again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openHarness } from './harness.mjs';
import { openKulmera, pageDir, screenshot, sleep } from './kulmera_page.mjs';

let h;
before(async () => {
    h = await openHarness(pageDir());
});
after(async () => {
    await h.close();
});

// Steps a second over `ms` of the page's own clock (the start-up system steps by 1 s).
async function rate(k, ms) {
    return k.page.evaluate(async (span) => {
        const page = window.kulmera;
        const t0 = page.simulatedTime(), w0 = performance.now();
        await new Promise((done) => setTimeout(done, span));
        return (page.simulatedTime() - t0) / ((performance.now() - w0) / 1000);
    }, ms);
}

async function start(k) {
    await k.keys('Alt+g', 's');
    await k.waitClock(100);
}

test('the default pace is 1500 steps a second, within a tenth, over two seconds', async () => {
    const k = await openKulmera(h);
    await start(k);
    await sleep(300);
    const r = await rate(k, 2000);
    assert.ok(Math.abs(r - 1500) <= 150, `${r} steps a second`);
    assert.equal(await k.title(), 'Kulmera v.1.0');
    await k.close();
});

test('"+" doubles the pace and "-" halves it; the title says so', async () => {
    const k = await openKulmera(h);
    await start(k);
    await k.keys('+');
    await k.page.waitForFunction(() => document.title === 'Kulmera v.1.0 — 3000 kroków/s');
    await sleep(300);
    const fast = await rate(k, 1000);
    assert.ok(Math.abs(fast - 3000) <= 300, `${fast} steps a second`);
    await k.keys('-', '-');
    await k.page.waitForFunction(() => document.title === 'Kulmera v.1.0 — 750 kroków/s');
    await sleep(300);
    const slow = await rate(k, 1000);
    assert.ok(Math.abs(slow - 750) <= 75, `${slow} steps a second`);
    await k.close();
});

test('a hidden tab takes no steps and goes on where it was', async () => {
    const k = await openKulmera(h);
    await start(k);
    const other = await h.newPage();
    await other.bringToFront();
    await k.page.waitForFunction(() => document.hidden);
    await sleep(200);
    const hidden = await k.clock();
    await sleep(1000);
    assert.equal(await k.clock(), hidden);
    await k.page.bringToFront();
    await k.page.waitForFunction(() => !document.hidden);
    await k.waitClock(hidden);
    // It goes on from where it stopped at its pace, not racing to catch up the time hidden.
    await sleep(500);
    const shown = await k.clock();
    assert.ok(shown - hidden < 1500, `${shown - hidden} steps in half a second`);
    await screenshot(k.page, 'after-hidden');
    await other.close();
    await k.close();
});

test('unpaced, the loop runs as fast as it can and the page still draws', async () => {
    const k = await openKulmera(h, 'index.html?speed=max');
    await start(k);
    await sleep(300);
    const frames = k.page.evaluate(() => new Promise((done) => {
        let n = 0;
        const t0 = performance.now();
        const tick = () => (performance.now() - t0 < 1000 ? (n++, requestAnimationFrame(tick)) : done(n));
        requestAnimationFrame(tick);
    }));
    const r = await rate(k, 1000);
    assert.ok(r > 20 * 1500, `${r} steps a second`);
    assert.ok((await frames) >= 20, `${await frames} frames in a second`);
    assert.equal(await k.title(), 'Kulmera v.1.0 — bez ograniczenia');
    await k.close();
});
