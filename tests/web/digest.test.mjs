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

for (const name of examples) {
    test(`${name}: the digest after ${kSteps} steps is the desktop's`, async () => {
        const file = join(examplesDir(), name);
        const native = (await runNative(['--batch', file, '--steps', String(kSteps), '--hash'])).trim();
        assert.match(native, /^[0-9a-f]{64}$/);
        const bytes = await readFile(file);
        const k = await openKulmera(h, `index.html?steps=${kSteps}#kul=${base64url(bytes)}`, { ready: false });
        await k.page.waitForFunction(() => window.kulmera && window.kulmera.state, { timeout: 120000 });
        const state = await k.page.evaluate(() => window.kulmera.state);
        assert.equal(state.digest, native);
        // The clock counted every step.
        const dt = Number(bytes.toString('latin1').split('\r\n')[0]);
        assert.equal(state.values[state.values.length - 1], dt * kSteps);
        assert.deepEqual(k.problems, []);
        await k.close();
    });
}
