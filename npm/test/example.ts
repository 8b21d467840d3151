// A user's TypeScript against the package's types (tsc --noEmit).
import { init, type Answer, type Glacialis, type Options } from "glacialis";

const options: Options = { index: "2001", temperatureUnit: "F", windUnit: "mph" };
const g: Glacialis = await init();
const one: number = g.windChill(30, 10, options);
const many: Float32Array = g.windChill(new Float32Array([30, 0]), 10, options);
const answer: Answer = g.answer(-25, 20);
const minutes: [number, number] | null = answer.frostbiteMinutes;
const name: string = g.riskName(answer.risk, "fr");
const { windHighest }: { windHighest: number } = g.limits(options);
console.log(one, many, minutes, name, windHighest);
