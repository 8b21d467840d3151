/** The wind chill as the glacialis program answers it, in WebAssembly. */

/** Which index, and the units of the readings (and of the answer). */
export interface Options {
  /**
   * "2001" (the default): the wind chill index of the US National Weather
   * Service and Environment Canada since 2001 (in degrees Fahrenheit by the
   * NWS formula, the air temperature at 3 mph and below; in degrees Celsius
   * by Environment Canada's, its light-wind formula below 5 km/h), rounded
   * once to a whole degree, halves away from zero. "siple-passel": the
   * glacialis screen's own index of 1945, on its ranges.
   */
  index?: "2001" | "siple-passel" | "1945";
  /** "C" (the default) or "F": the temperatures' unit and the answer's. */
  temperatureUnit?: "C" | "F" | "celsius" | "fahrenheit";
  /** "km/h" (the default), "mph", "m/s" or "kt", by the exact factors. */
  windUnit?: "km/h" | "kph" | "mph" | "m/s" | "mps" | "kt" | "kn" | "knots";
}

/** One reading's answer. */
export interface Answer {
  status: "ok" | "no wind chill" | "missing" | "temperature out of range" | "wind out of range";
  /** Whole degrees in the temperature's unit; NaN where there is none. */
  windChill: number;
  /** At or below freezing. */
  freezing: boolean;
  /** Environment Canada's frostbite risk band (the 2001 index): 0 none, 1 low, 2 moderate, 3 high, 4 very high, 5 severe, 6 extreme. */
  risk: number;
  /** The minutes in which skin can freeze, shortest first; null where it cannot. */
  frostbiteMinutes: [number, number] | null;
  /** Very high risk comes sooner: a wind over 50 km/h. */
  sooner: boolean;
}

export interface Glacialis {
  /** The library's version, "1.1.0". */
  readonly version: string;
  /**
   * The wind chill of a reading, or of each of many (typed arrays or arrays,
   * either side may be one number): whole degrees, NaN where there is none
   * (too warm for the index, above 10 C or 50 F; a value NaN; out of range).
   * A Float32Array in gives a Float32Array out, anything else a Float64Array.
   */
  windChill(temperature: number, wind: number, options?: Options): number;
  windChill(
    temperature: Float32Array,
    wind: Float32Array | number,
    options?: Options,
  ): Float32Array;
  windChill(
    temperature: ArrayLike<number> | number,
    wind: ArrayLike<number> | number,
    options?: Options,
  ): Float64Array | Float32Array;
  /** A reading's whole answer: its wind chill, its status and its frostbite risk. */
  answer(temperature: number, wind: number, options?: Options): Answer;
  /** The 2001 index's frostbite risk band of a reading (see Answer.risk). */
  frostbiteRisk(temperature: number, wind: number, options?: Omit<Options, "index">): number;
  /** A band's name ("high"; "élevé" in French), "" for none. */
  riskName(band: number, language?: "en" | "fr" | string): string;
  /** What a band means for skin ("skin can freeze in 10 to 30 minutes"). */
  riskMeaning(band: number, language?: "en" | "fr" | string): string;
  /** The readings an index takes in the units given. */
  limits(options?: Options): { lowest: number; highest: number; windHighest: number };
}

/** The library, once its module is compiled (in a browser, fetched beside this file, or from the bytes or address given). */
export function init(source?: BufferSource | URL | string): Promise<Glacialis>;
/** The library at once, from the module's bytes (under Node with CommonJS, glacialis.wasm when none are given). */
export function initSync(bytes: BufferSource): Glacialis;
