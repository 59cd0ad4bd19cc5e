// Times break_infinity.js on the operands of our framework benchmarks and prints one
// table against our figures.
//
//   node break_infinity_peer.js <node_modules dir> <operands.json> <ours.json>
//
// operands.json comes from deepvein_framework_operands, ours.json from
// deepvein_framework_bench --benchmark_format=json with repetitions (medians are used).
// break_infinity.js has no short gold text or duration text, so those two rows time a
// direct JavaScript port of our formatters on its values; the port is checked against
// our own output on every operand before it is timed.
'use strict';

const fs = require('fs');

const [modulesDir, operandsPath, oursPath] = process.argv.slice(2);
const Decimal = require(require.resolve('break_infinity.js', {paths: [modulesDir]}));
const ops = JSON.parse(fs.readFileSync(operandsPath, 'utf8'));
const ours = JSON.parse(fs.readFileSync(oursPath, 'utf8'));

const MASK = ops.count - 1;
const decimals = (pairs) => pairs.map(([m, e]) => Decimal.fromMantissaExponent(m, e));
const addA = decimals(ops.addA), addB = decimals(ops.addB);
const mulA = decimals(ops.mulA), mulB = decimals(ops.mulB);
const wholeGold = decimals(ops.wholeGold), wholeIncome = decimals(ops.wholeIncome);
const wholeFactor = decimals(ops.wholeFactor);
const cmpA = decimals(ops.cmpA), cmpB = decimals(ops.cmpB);
const powBase = decimals(ops.powBase), powPower = ops.powPower;
const parseText = ops.parseText;
const textValue = decimals(ops.textValue);
const formatValue = decimals(ops.formatValue);
const timeSeconds = ops.timeSeconds, timeType = ops.timeType;

// --- The formatter port -------------------------------------------------------------

const names = ['', 'K', 'M', 'B', 'T'];
const alphabet = 'abcdefghijklmnopqrstuvwxyz';
for (const first of alphabet) {
  for (const second of alphabet) names.push(first + second);
}
const SCALE = [1, 10, 100];
const THOUSAND = new Decimal(1000);

// "N0".."N2": grouped in threes, exactly `digits` decimals (toFixed rounds the exact value).
function grouped(value, digits) {
  const fixed = Math.abs(value).toFixed(digits);
  const point = fixed.indexOf('.');
  const whole = point < 0 ? fixed : fixed.slice(0, point);
  let text = value < 0 && Number(fixed) !== 0 ? '-' : '';
  const lead = whole.length % 3 || 3;
  text += whole.slice(0, lead);
  for (let at = lead; at < whole.length; at += 3) text += ',' + whole.slice(at, at + 3);
  return point < 0 ? text : text + fixed.slice(point);
}

function roundHalfEven(value, digits) {
  if (!(Math.abs(value) < 1e16)) return value;
  const scaled = value * SCALE[digits];
  let rounded = Math.round(scaled);  // halves go up; move odd ones back to even
  if (rounded - scaled === 0.5 && rounded % 2 !== 0) rounded -= 1;
  return rounded / SCALE[digits];
}

function formateSmall(value) {
  const digits = value > 99 ? 0 : value > 9 ? 1 : 2;
  const rounded = roundHalfEven(value, digits);
  let shown = 2;
  if (!isFinite(rounded) || rounded === Math.trunc(rounded)) shown = 0;
  else if (rounded * 10 === Math.trunc(rounded * 10)) shown = 1;
  return grouped(rounded, shown);
}

function formateBigNums(d) {
  if (isNaN(d.m)) return 'NaN';
  if (d.lt(THOUSAND)) {
    return formateSmall(d.e >= -6 && d.e <= 20 ? d.toNumber() : parseFloat(d.toString()));
  }
  const power = Math.floor(d.e / 3);
  const text = grouped(d.m * SCALE[d.e % 3], 2);
  return power < names.length ? text + names[power] : text + 'e' + 3 * power;
}

const two = (v) => (v < 10 ? '0' + v : '' + v);

function formateTime(time, type) {
  const t = Math.max(time, 0);
  const hours = Math.floor(t / 3600), minutes = Math.floor(t / 60);
  switch (type) {
    case 0: return Math.floor(t / 86400) + ':' + two(hours % 24) + ':' + two(minutes % 60);
    case 1: return (t < 86400 ? two(hours % 24) : '' + hours) + ':' + two(minutes % 60) + ':' + two(t % 60);
    case 2: return (t < 3600 ? two(minutes % 60) : '' + minutes) + ':' + two(t % 60);
    case 3: return t < 60 ? two(t) : '' + t;
    default: return null;
  }
}

function checkPort(label, produce, expected) {
  const wrong = [];
  for (let i = 0; i < ops.count; ++i) {
    const text = produce(i);
    if (text !== expected[i]) wrong.push(`#${i}: ours "${expected[i]}", port "${text}"`);
  }
  if (wrong.length !== 0) {
    console.error(`${label}: the port differs from ours on ${wrong.length} operands, e.g.`);
    console.error('  ' + wrong.slice(0, 5).join('\n  '));
    process.exit(1);
  }
}
checkPort('FormateBigNums', (i) => formateBigNums(formatValue[i]), ops.formatExpected);
checkPort('FormateTime', (i) => formateTime(timeSeconds[i], timeType[i]), ops.timeExpected);

// --- Timing -------------------------------------------------------------------------

// Each body runs n operations over the operand arrays and folds the results into a number,
// so the JIT cannot drop the work. Separate function literals keep each call site monomorphic.
const bodies = {
  add(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += addA[i].add(addB[i]).e;
    return sink;
  },
  addWhole(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += wholeGold[i].add(wholeIncome[i]).e;
    return sink;
  },
  multiplyWhole(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += wholeIncome[i].mul(wholeFactor[i]).e;
    return sink;
  },
  multiply(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += mulA[i].mul(mulB[i]).e;
    return sink;
  },
  divide(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += mulA[i].div(mulB[i]).e;
    return sink;
  },
  compare(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += cmpA[i].lt(cmpB[i]) ? 1 : 0;
    return sink;
  },
  pow(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += powBase[i].pow(powPower[i]).e;
    return sink;
  },
  parse(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += Decimal.fromString(parseText[i]).e;
    return sink;
  },
  text(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += textValue[i].toString().length;
    return sink;
  },
  formateBigNums(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) sink += formateBigNums(formatValue[i]).length;
    return sink;
  },
  formateTime(n) {
    let sink = 0;
    for (let k = 0, i = 0; k < n; ++k, i = (i + 1) & MASK) {
      sink += formateTime(timeSeconds[i], timeType[i]).length;
    }
    return sink;
  },
};

let globalSink = 0;

function elapsedNs(body, n) {
  const start = process.hrtime.bigint();
  globalSink += body(n);
  return Number(process.hrtime.bigint() - start);
}

// Warm up until a round lasts about 100 ms (the JIT has settled by then), then take the
// median of seven timed rounds.
function measure(body) {
  let n = ops.count;
  while (elapsedNs(body, n) < 100e6) n *= 2;
  for (let warm = 0; warm < 3; ++warm) elapsedNs(body, n);
  const rounds = [];
  for (let round = 0; round < 7; ++round) rounds.push(elapsedNs(body, n) / n);
  rounds.sort((a, b) => a - b);
  return rounds[3];
}

// --- The table ----------------------------------------------------------------------

const oursByName = new Map();
for (const entry of ours.benchmarks) {
  if (entry.aggregate_name === 'median' || (entry.run_type === 'iteration' && !oursByName.has(entry.run_name))) {
    // Each of our iterations walks the whole operand array: time per operation is 1 / rate.
    oursByName.set(entry.run_name, 1e9 / entry.items_per_second);
  }
}

// Text rows time our buffer path (what redrawn counters use) against the peer's string;
// the rows marked "string path" show what a std::string result adds and carry no target.
// Compare is held to the loop's own cost instead of a ratio: the peer's is a few ns too.
const rows = [
  {op: 'add (mixed exponents)', bench: 'BM_BigValueAdd', body: 'add', limitNs: 5},
  {op: 'add (whole amounts below 10^15)', bench: 'BM_BigValueAddWhole', body: 'addWhole', limitNs: 5},
  {op: 'multiply', bench: 'BM_BigValueMultiply', body: 'multiply', limitNs: 5},
  {op: 'multiply (whole amounts)', bench: 'BM_BigValueMultiplyWhole', body: 'multiplyWhole', limitNs: 5},
  {op: 'divide', bench: 'BM_BigValueDivide', body: 'divide'},
  {op: 'compare (<)', bench: 'BM_BigValueCompare', body: 'compare', limitNs: 2, noRatio: true},
  {op: 'whole power', bench: 'BM_BigValuePow', body: 'pow'},
  {op: 'parse', bench: 'BM_BigValueParse', body: 'parse'},
  {op: 'text (ToChars)', bench: 'BM_BigValueToChars', body: 'text'},
  {op: 'text (ToString), string path', bench: 'BM_BigValueToString', body: 'text', info: true},
  {op: 'FormateBigNums::GetFormateChars *', bench: 'BM_FormateBigNumsChars', body: 'formateBigNums', limitNs: 30},
  {op: 'FormateBigNums::GetFormate *, string path', bench: 'BM_FormateBigNums', body: 'formateBigNums', info: true},
  {op: 'FormateTime::GetFormateChars *', bench: 'BM_FormateTimeChars', body: 'formateTime'},
  {op: 'FormateTime::GetFormate *, string path', bench: 'BM_FormateTime', body: 'formateTime', info: true},
];
const MIN_RATIO = 5;

const missed = [];
const peerByBody = new Map();
const lines = [['operation', 'ours ns/op', 'break_infinity.js ns/op', 'ratio', 'targets']];
for (const row of rows) {
  const oursNs = oursByName.get(row.bench);
  if (oursNs === undefined) {
    console.error(`no figure for ${row.bench} in ${oursPath}`);
    process.exit(1);
  }
  // Rows sharing a body time the peer once.
  const peerNs = peerByBody.get(row.body) ?? measure(bodies[row.body]);
  peerByBody.set(row.body, peerNs);
  const ratio = peerNs / oursNs;
  const notes = [];
  if (row.limitNs !== undefined && !row.info) {
    const ok = oursNs <= row.limitNs;
    notes.push(`<= ${row.limitNs} ns ${ok ? 'ok' : 'MISSED'}`);
    if (!ok) missed.push(`${row.op}: ${oursNs.toFixed(2)} ns/op, limit ${row.limitNs}`);
  }
  if (row.info) {
    notes.push('no target');
  } else if (!row.noRatio) {
    const fast = ratio >= MIN_RATIO;
    notes.push(`>= ${MIN_RATIO}x ${fast ? 'ok' : 'MISSED'}`);
    if (!fast) missed.push(`${row.op}: ${ratio.toFixed(1)}x faster, wanted ${MIN_RATIO}x`);
  }
  lines.push([row.op, oursNs.toFixed(2), peerNs.toFixed(2), ratio.toFixed(1) + 'x', notes.join(', ')]);
}

const widths = lines[0].map((_, column) => Math.max(...lines.map((line) => line[column].length)));
const printLine = (line) => console.log(line.map((cell, column) =>
  column === 0 || column === 4 ? cell.padEnd(widths[column]) : cell.padStart(widths[column])).join('  ').trimEnd());
printLine(lines[0]);
console.log(widths.map((w) => '-'.repeat(w)).join('  '));
lines.slice(1).forEach(printLine);
console.log('\n* break_infinity.js has no such formatter: a JavaScript port of ours on its values,');
console.log(`  checked equal to our output on all ${ops.count} operands.`);
console.log(`node ${process.version}, break_infinity.js ${require(require.resolve('break_infinity.js/package.json', {paths: [modulesDir]})).version}, ` +
            `${ops.count} operands per operation (checksum ${globalSink % 1000003})`);
if (missed.length === 0) {
  console.log('All targets met.');
} else {
  console.log('Targets missed:\n  ' + missed.join('\n  '));
  process.exitCode = 1;
}
