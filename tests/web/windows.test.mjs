// The page's windows and the mouse: the energy window as a second window, the mouse mapped
// back from a zoomed canvas (the data table, measuring), the program's own cursors, and a
// demonstration launched by dragging its arrow.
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

// The page position of surface pixel (x, y) of the main window.
async function at(k, x, y) {
    return k.page.evaluate((sx, sy) => {
        const c = document.querySelector('.window.main canvas');
        const r = c.getBoundingClientRect();
        return [r.left + (sx + 0.5) * r.width / c.width, r.top + (sy + 0.5) * r.height / c.height];
    }, x, y);
}

const cursor = (k) => k.page.$eval('.window.main canvas', (c) => c.style.cursor);

test('"Bilans energii" opens a second window that plots the run, and closes', async () => {
    const k = await openKulmera(h);
    await k.menu('Oddziaływania grawitacyjne', 'Bilans energii');
    await k.page.waitForFunction(() => document.querySelectorAll('.window:not([hidden])').length === 2);
    const caption = await k.page.$eval('.window:not(.main) .caption .title', (e) => e.textContent);
    assert.equal(caption, 'Bilans energii');
    const plot = () => k.page.$eval('.window:not(.main) canvas', (c) =>
        c.getContext('2d').getImageData(0, 0, c.width, c.height).data.join(','));
    const empty = await plot();
    await k.keys('Alt+g', 's');
    await k.waitClock(3000);
    let drawn = false;
    for (let i = 0; i < 100 && !drawn; i++) {
        drawn = (await plot()) !== empty;
        if (!drawn) await sleep(50);
    }
    await screenshot(k.page, 'energy-window');
    assert.ok(drawn, 'the energy window plots nothing');
    await k.page.click('.window:not(.main) .caption .close');
    await k.page.waitForFunction(() => document.querySelectorAll('.window').length === 1);
    // The run goes on without it.
    const t = await k.clock();
    await k.waitClock(t + 100);
    assert.deepEqual(k.problems, []);
    await k.close();
});

test('at zoom 2 the mouse maps back: the data table of a body, its cursor, and back', async () => {
    const k = await openKulmera(h, 'index.html?zoom=2');
    const size = await k.page.evaluate(() => {
        const c = document.querySelector('.window.main canvas');
        return [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height];
    });
    assert.deepEqual(size, [632, 434, 1264, 868]);
    await k.keys('Alt+g', 's');
    await k.waitClock(100);
    const [ax, ay] = await at(k, 50, 50);
    await k.page.mouse.move(ax, ay);
    await sleep(100);
    // A running loop takes the mouse moves: the pointer is the page's arrow.
    const arrow = await cursor(k);
    assert.ok(arrow === '' || arrow === 'default', arrow);
    // The Earth stands at the world origin, (366, 217) of the surface.
    const [x, y] = await at(k, 366, 217);
    await k.page.mouse.move(x, y);
    await k.page.mouse.down({ button: 'right' });
    await k.page.mouse.up({ button: 'right' });
    await k.page.mouse.move(x + 2, y + 2);
    await sleep(300);
    const paused = await k.clock();
    await screenshot(k.page, 'data-table');
    const table = await k.scene(366, 217, 190, 200);
    // The table's grey panel is at its top left corner.
    const corner = Buffer.from(await k.scene(366 + 20, 217 + 20, 1, 1), 'base64');
    assert.deepEqual([...corner], [192, 192, 192, 255]);
    assert.match(await cursor(k), /^url\("?data:image\/png/);
    assert.notEqual(await cursor(k), arrow);
    await sleep(300);
    assert.equal(await k.clock(), paused);
    await k.page.mouse.down({ button: 'right' });
    await k.page.mouse.up({ button: 'right' });
    await k.page.mouse.move(x + 40, y + 40);
    await k.waitClock(paused);
    assert.ok(await k.sceneChanges(table, [366, 217, 190, 200]), 'the table stayed');
    await k.close();
});

test('holding the left button measures the pointer\'s world position, with its cursor', async () => {
    const k = await openKulmera(h);
    const displays = () => k.scene(0, 140, 100, 100);
    const before = await displays();
    const [x, y] = await at(k, 500, 100);
    await k.page.mouse.move(x, y);
    await k.page.mouse.down();
    await k.page.mouse.move(x + 5, y + 5);
    assert.ok(await k.sceneChanges(before, [0, 140, 100, 100]), 'no coordinates shown');
    await screenshot(k.page, 'measure');
    assert.match(await cursor(k), /^url\("?data:image\/png/);
    await k.page.mouse.up();
    await k.close();
});

test('the first cosmic velocity: the Earth, the launch arrow dragged, Start', async () => {
    const k = await openKulmera(h);
    const still = await k.scene();
    await k.menu('Prędkości kosmiczne', 'Pierwsza prędkość kosmiczna');
    assert.ok(await k.sceneChanges(still), 'no demonstration drawn');
    await sleep(300);
    const demo = await k.scene();
    // Drag from above the Earth to the right: the satellite's height and speed.
    const [x0, y0] = await at(k, 366, 217 - 90);
    await k.page.mouse.move(x0, y0);
    await k.page.mouse.down();
    for (let i = 1; i <= 10; i++) await k.page.mouse.move(x0 + 8 * i, y0);
    await k.page.mouse.up();
    await sleep(200);
    await screenshot(k.page, 'velocity-arrow');
    await k.menu('Prędkości kosmiczne', 'Start');
    await k.waitClock(2000);
    await screenshot(k.page, 'velocity-run');
    assert.ok(await k.sceneChanges(demo), 'the satellite did not move');
    await k.close();
});

test('the zoom follows the browser window: the largest whole zoom that fits', async () => {
    const k = await openKulmera(h);
    const zoomNow = () => k.page.evaluate(() => {
        const c = document.querySelector('.window.main canvas');
        return c.getBoundingClientRect().width / c.width;
    });
    assert.equal(await zoomNow(), 1);
    await k.page.setViewport({ width: 1920, height: 1080 });
    await k.page.waitForFunction(() => window.kulmera.zoom === 2);
    assert.equal(await zoomNow(), 2);
    await screenshot(k.page, 'zoom-2');
    // Dialogs grow with the window they belong to.
    await k.menu('Oddziaływania grawitacyjne', 'Parametry symulacji');
    await k.waitModal('dialog', 'Parametry symulacji');
    await screenshot(k.page, 'zoom-2-dialog');
    await k.keys('Escape');
    await k.waitNoModal();
    await k.page.setViewport({ width: 1280, height: 800 });
    await k.page.waitForFunction(() => window.kulmera.zoom === 1);
    await k.close();
});

test('"Zakończ pracę" with Yes ends the program, and the page offers to start it again', async () => {
    const k = await openKulmera(h);
    await k.menu('Plik', 'Zakończ pracę');
    await k.waitModal('box', 'Kulmera');
    await k.keys('t');
    await k.page.waitForSelector('.ended button');
    await screenshot(k.page, 'ended');
    assert.equal(await k.page.evaluate(() => document.querySelectorAll('.window').length), 0);
    await Promise.all([k.page.waitForNavigation(), k.page.click('.ended button')]);
    await k.page.waitForFunction(() => window.kulmera && window.kulmera.firstFrameAt > 0);
    await k.close();
});

test('by touch: a tap on the menus, a finger held still is the right button', async () => {
    const k = await openKulmera(h, 'index.html', { viewport: { width: 1280, height: 800, hasTouch: true } });
    const tap = async (selector, text) => {
        const box = await k.page.evaluate((sel, t) => {
            const e = [...document.querySelectorAll(sel)].find((n) => n.textContent === t);
            const r = e.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        }, selector, text);
        await k.page.touchscreen.tap(box[0], box[1]);
    };
    await tap('.menu-title', 'Oddziaływania grawitacyjne');
    await k.page.waitForSelector('.menu-popup');
    await tap('.menu-popup .menu-item', 'Start');
    await k.waitClock(100);
    const [x, y] = await at(k, 366, 217);
    await k.page.touchscreen.touchStart(x, y);
    await sleep(800);
    await k.page.touchscreen.touchEnd();
    const corner = async () => [...Buffer.from(await k.scene(366 + 20, 217 + 20, 1, 1), 'base64')];
    for (let i = 0; i < 50 && (await corner())[0] !== 192; i++) await sleep(50);
    assert.deepEqual(await corner(), [192, 192, 192, 255]);
    const paused = await k.clock();
    await sleep(300);
    assert.equal(await k.clock(), paused);
    await screenshot(k.page, 'touch-table');
    await k.close();
});

test('"Pomoc" opens the guide in a tab of its own, in the program\'s language', async () => {
    for (const [languages, path, title] of [
        [['pl'], ['Pomoc', 'Jak korzystać z programu'], 'Kulmera — jak korzystać z programu'],
        [['en'], ['Help', 'How to use the program'], null],
    ]) {
        const k = await openKulmera(h, 'index.html', { languages });
        const opened = h.browser.waitForTarget((t) => t.opener() === k.page.target(), { timeout: 10000 });
        await k.menu(...path);
        const guide = await (await opened).page();
        await guide.waitForFunction(() => document.readyState === 'complete' && document.title !== '');
        const shown = await guide.evaluate(() => [document.title, document.documentElement.lang]);
        if (title) assert.equal(shown[0], title);
        assert.equal(shown[1], languages[0]);
        await guide.close();
        await k.close();
    }
});

test('the wheel and the middle button reach the teacher\'s view', async () => {
    const k = await openKulmera(h);
    assert.ok((await k.page.$$eval('.menubar .menu-title', (t) => t.map((e) => e.textContent)))
        .includes('Widok'));
    const still = await k.scene();
    const [x, y] = await at(k, 366, 217);
    await k.page.mouse.move(x, y);
    await k.page.mouse.wheel({ deltaY: -100 });
    assert.ok(await k.sceneChanges(still), 'the wheel did not zoom the view');
    await screenshot(k.page, 'wheel-zoom');
    const zoomed = await k.scene();
    await k.page.mouse.down({ button: 'middle' });
    await k.page.mouse.move(x + 60, y + 30, { steps: 5 });
    await k.page.mouse.up({ button: 'middle' });
    assert.ok(await k.sceneChanges(zoomed), 'the middle button did not move the view');
    assert.deepEqual(k.problems, []);
    await k.close();
});
