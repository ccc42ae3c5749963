// Runs node-pkware's implode or explode on a file (through its stream interface, as its
// own command-line programs do), for the tests that compare our streams with the peer's:
//   node pkware_peer.mjs PEERS implode IN OUT ascii|binary 1024|2048|4096
//   node pkware_peer.mjs PEERS explode IN OUT
import { createReadStream, createWriteStream } from 'node:fs';
import { join } from 'node:path';
import { pipeline } from 'node:stream/promises';
import { pathToFileURL } from 'node:url';

const [peers, verb, input, output, type, size] = process.argv.slice(2);
const pkware = await import(pathToFileURL(join(peers, 'node_modules/node-pkware/dist/index.js')).href);
const { Compression, DictionarySize } = pkware;
let transform;
if (verb === 'implode') {
  const dictionary = { 1024: DictionarySize.Small, 2048: DictionarySize.Medium, 4096: DictionarySize.Large }[size];
  transform = pkware.implode(type === 'ascii' ? Compression.Ascii : Compression.Binary, dictionary);
} else {
  transform = pkware.explode();
}
await pipeline(createReadStream(input), pkware.stream.through(transform), createWriteStream(output));
