// Prints the reference table: for each seed and brightness, every role of the
// baseline Material scheme as the published utilities compute it.
// Usage: npm install && npm run generate
import { Scheme } from '@material/material-color-utilities';

// The library's role names, in the client's order; the library calls
// onInverseSurface "inverseOnSurface" and has no surfaceTint.
const ROLES = [
  ['primary', 'primary'], ['onPrimary', 'onPrimary'],
  ['primaryContainer', 'primaryContainer'], ['onPrimaryContainer', 'onPrimaryContainer'],
  ['secondary', 'secondary'], ['onSecondary', 'onSecondary'],
  ['secondaryContainer', 'secondaryContainer'], ['onSecondaryContainer', 'onSecondaryContainer'],
  ['tertiary', 'tertiary'], ['onTertiary', 'onTertiary'],
  ['tertiaryContainer', 'tertiaryContainer'], ['onTertiaryContainer', 'onTertiaryContainer'],
  ['error', 'error'], ['onError', 'onError'],
  ['errorContainer', 'errorContainer'], ['onErrorContainer', 'onErrorContainer'],
  ['background', 'background'], ['onBackground', 'onBackground'],
  ['surface', 'surface'], ['onSurface', 'onSurface'],
  ['surfaceVariant', 'surfaceVariant'], ['onSurfaceVariant', 'onSurfaceVariant'],
  ['outline', 'outline'], ['outlineVariant', 'outlineVariant'],
  ['shadow', 'shadow'], ['scrim', 'scrim'],
  ['inverseSurface', 'inverseSurface'], ['onInverseSurface', 'inverseOnSurface'],
  ['inversePrimary', 'inversePrimary'],
];

const FIXED_SEEDS = [
  // greys
  0xff000000, 0xffffffff, 0xff808080, 0xff777777, 0xff1a1a1a, 0xffe6e6e6,
  // saturated primaries and secondaries
  0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xff00ffff, 0xffff00ff,
  // the client's defaults and a few well-known brand colours
  0xff907955, 0xff0d4adb, 0xffb99250, 0xff6750a4, 0xff4285f4,
  // near-greys and very dark / very light tints
  0xff7f8081, 0xff010203, 0xfffefdfc, 0xff3d2b1f,
  // a translucent seed: only the colour counts for generation
  0x80336699,
];

// Deterministic "random" seeds so that regenerating gives the same table.
function* randomSeeds(count) {
  let state = 0x2545f491;
  for (let i = 0; i < count; i++) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    const rgb = (state >>> 4) & 0xffffff;
    yield (0xff000000 | rgb) >>> 0;
  }
}

const hex = (argb) => (argb >>> 0).toString(16).padStart(8, '0');
const seeds = [...FIXED_SEEDS, ...randomSeeds(18)];

console.log(['seed', 'brightness', ...ROLES.map(([name]) => name)].join(','));
for (const seed of seeds) {
  for (const [brightness, make] of [['light', Scheme.light], ['dark', Scheme.dark]]) {
    const scheme = make(seed);
    const values = ROLES.map(([, key]) => hex(scheme[key]));
    console.log([hex(seed), brightness, ...values].join(','));
  }
}
