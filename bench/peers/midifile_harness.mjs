// The npm package midi-file in the peer comparison: parseMidi on a Buffer of the file held in
// memory. Same command line and timing loop as the C++ harnesses (bench/peers/harness_common.h):
//   node midifile_harness.mjs --check FILE
//   node midifile_harness.mjs --bench MIN_SECONDS MIN_ROUNDS FILE...
// MIDI_FILE_MODULES names the node_modules folder that holds midi-file, as the package is
// installed into a temporary folder at run time rather than into the project.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const modules = process.env.MIDI_FILE_MODULES;
if (!modules) {
  console.error('MIDI_FILE_MODULES must name the node_modules folder that holds midi-file');
  process.exit(2);
}
const { parseMidi } = createRequire(join(modules, 'package.json'))('midi-file');

// A count from the result, so the parse cannot be skipped and the rounds can be compared.
function decode(bytes) {
  const midi = parseMidi(bytes);
  let count = midi.tracks.length;
  for (const track of midi.tracks) count += track.length;
  return count;
}

function check(path) {
  try {
    decode(readFileSync(path));
    return 0;
  } catch (error) {
    console.error(`rejected: ${error}`);
    return 1;
  }
}

function bench(minSeconds, minRounds, paths) {
  const files = paths.map((path) => readFileSync(path));
  const totalBytes = files.reduce((sum, bytes) => sum + bytes.length, 0);
  let checksum = 0;
  for (const bytes of files) checksum += decode(bytes);
  const start = process.hrtime.bigint();
  let rounds = 0;
  let seconds = 0;
  do {
    for (const bytes of files) checksum += decode(bytes);
    ++rounds;
    seconds = Number(process.hrtime.bigint() - start) / 1e9;
  } while (seconds < minSeconds || rounds < minRounds);
  console.log(`result ${files.length} ${totalBytes} ${rounds} ${seconds.toFixed(6)} ${checksum}`);
  return 0;
}

const [mode, ...rest] = process.argv.slice(2);
if (mode === '--check' && rest.length === 1) {
  process.exitCode = check(rest[0]);
} else if (mode === '--bench' && rest.length >= 3) {
  process.exitCode = bench(Number(rest[0]), Number(rest[1]), rest.slice(2));
} else {
  console.error('usage: midifile_harness.mjs --check FILE | --bench MIN_SECONDS MIN_ROUNDS FILE...');
  process.exitCode = 2;
}
