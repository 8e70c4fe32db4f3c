// Node's environment for the program's getenv, on every thread: emscripten's own holds
// only a few fixed entries. Here only KREIDETAFEL_MALER, which picks the painter's tier.
if (typeof process !== 'undefined' && process.env.KREIDETAFEL_MALER) {
  ENV.KREIDETAFEL_MALER = process.env.KREIDETAFEL_MALER;
}
