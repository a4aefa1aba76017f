// The same numbers: the state after 100 000 steps of every example system, run by the page's
// program in the browser, has the digest that the desktop program's batch mode gives it.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { openHarness } from './harness.mjs';
import { base64url, examplesDir, openKulmera, pageDir, runNative } from './kulmera_page.mjs';

const kSteps = 100000;

let h;
before(async () => {
    h = await openHarness(pageDir());
});
after(async () => {
    await h.close();
});

const examples = (await readdir(examplesDir())).filter((n) => n.endsWith('.kul')).sort();

test('there are examples to run', () => {
    assert.ok(examples.length >= 7, examples.join(' '));
});

// The page's digest of `name` after `steps` steps (with `method` over the file's own), and the
// desktop's.
async function digests(name, steps, method) {
    const file = join(examplesDir(), name);
    const extra = method ? ['--method', method] : [];
    const native = (await runNative(['--batch', file, '--steps', String(steps), '--hash', ...extra])).trim();
    assert.match(native, /^[0-9a-f]{64}$/);
    const bytes = await readFile(file);
    const query = `steps=${steps}${method ? `&method=${method}` : ''}`;
    const k = await openKulmera(h, `index.html?${query}#kul=${base64url(bytes)}`, { ready: false });
    await k.page.waitForFunction(() => window.kulmera && window.kulmera.state, { timeout: 300000 });
    const state = await k.page.evaluate(() => window.kulmera.state);
    assert.deepEqual(k.problems, []);
    await k.close();
    return { page: state.digest, native, clock: state.values[state.values.length - 1], bytes };
}

for (const name of examples) {
    test(`${name}: the digest after ${kSteps} steps is the desktop's`, async () => {
        const d = await digests(name, kSteps);
        assert.equal(d.page, d.native);
        // The clock counted every step.
        const dt = Number(d.bytes.toString('latin1').split('\r\n')[0].split(' ')[0]);
        assert.equal(d.clock, dt * kSteps);
    });
}

// Every integration method, on the start-up system: the same bits in the browser.
for (const method of ['euler', 'leapfrog', 'yoshida4', 'ias15']) {
    test(`the start-up system by ${method}: the digest after ${kSteps} steps is the desktop's`, async () => {
        const d = await digests('uklad-startowy.kul', kSteps, method);
        assert.equal(d.page, d.native);
    });
}
