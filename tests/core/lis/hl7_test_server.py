#!/usr/bin/python3
"""An HL7 receiver for the delivery tests, built on python3-hl7 (Debian).

It listens on 127.0.0.1 on a free port and prints "PORT <n>" on its first
line. Every message it receives is parsed with hl7.parse, and what it got is
appended to the record file as one JSON line before any answer goes out:

  {"raw": <message text>,
   "segments": [{"id": "MSH", "fields": [null, <MSH-1>, <MSH-2>, ...]}, ...]}

fields[n] is field n of the segment (for MSH too, whose MSH-1 is the field
separator), given as repetitions of components of subcomponents, each text
unescaped by hl7 itself. MSH-1 and MSH-2 are given as they stand.

Answers:
  --mode accept   AA for every message
  --mode refuse   AE for every message, with --refuse-text
  --mode silent   no answer at all (for the time-out test)
  --mode mismatch AA, but for another control ID
  --mode garbage  a block that is no HL7 message
  --mode close    closes the connection instead of answering
  --mode reject   AR for every message (could not take it now), with --refuse-text
  --mode commit   CA for every message (taken for processing)
  --refuse-id ID  AE for the messages whose PID-3 is ID, whatever the mode
  --refuse-in     where the refusal text goes: "msa" (MSA-3) or "err" (ERR-8)

The server stops when its standard input closes (the test ends) or after
--lifetime seconds, whichever comes first.
"""

import argparse
import asyncio
import json
import sys

try:
    import hl7
    from hl7.mllp import start_hl7_server
except ImportError as error:  # the test shows this line
    print("ERROR python3-hl7 with hl7.mllp is needed: %s" % error, flush=True)
    sys.exit(2)


def levels(message, node, depth):
    """The node as nested lists `depth` deep, with unescaped texts."""
    if depth == 0:
        return message.unescape(str(node))
    if isinstance(node, str):
        return [levels(message, node, depth - 1)]
    return [levels(message, child, depth - 1) for child in node]


def describe(raw):
    message = hl7.parse(raw)
    segments = []
    for segment in message:
        name = str(segment[0])
        fields = [None]
        for index, field in enumerate(segment[1:], start=1):
            if name == "MSH" and index <= 2:
                fields.append(str(field))
            else:
                fields.append(levels(message, field, 3))
        segments.append({"id": name, "fields": fields})
    return message, {"raw": raw, "segments": segments}


def answer(message, code, text, refuse_in):
    ack = message.create_ack(ack_code=code, message_id="ACK" + str(message.segment("MSH")(10)))
    if text:
        escaped = message.escape(text)
        if refuse_in == "msa":
            ack.segment("MSA").assign_field(escaped, 3)
        else:
            err = hl7.parse(
                "MSH|^~\\&|X\rERR|||207^Application internal error^HL70357|E||||%s" % escaped
            ).segment("ERR")
            ack.append(err)
    return str(ack)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--mode", choices=["accept", "refuse", "silent", "mismatch", "garbage", "close", "reject", "commit"], default="accept")
    parser.add_argument("--refuse-id", action="append", default=[])
    parser.add_argument("--refuse-text", default="Refused")
    parser.add_argument("--refuse-in", choices=["msa", "err"], default="msa")
    parser.add_argument("--lifetime", type=float, default=120.0)
    options = parser.parse_args()

    async def on_client(reader, writer):
        try:
            while True:
                try:
                    block = await reader.readblock()
                except asyncio.IncompleteReadError:
                    break
                raw = block.decode("utf-8")
                try:
                    message, record = describe(raw)
                except Exception as error:  # recorded, so the test can show it
                    message, record = None, {"raw": raw, "error": repr(error)}
                with open(options.record, "a", encoding="utf-8") as out:
                    out.write(json.dumps(record) + "\n")
                if options.mode == "silent" or message is None:
                    continue
                if options.mode == "close":
                    break
                if options.mode == "garbage":
                    writer.writeblock(b"this is no acknowledgement")
                    await writer.drain()
                    continue
                subject = message.unescape(str(message.segment("PID")(3)))
                refuse = options.mode == "refuse" or subject in options.refuse_id
                code, text = ("AE", options.refuse_text) if refuse else ("AA", "")
                if options.mode == "reject":
                    code, text = "AR", options.refuse_text
                elif options.mode == "commit" and not refuse:
                    code = "CA"
                ack = answer(message, code, text, options.refuse_in)
                if options.mode == "mismatch":
                    ack = ack.replace("\rMSA|AA|", "\rMSA|AA|OTHER-", 1)
                writer.writeblock(ack.encode("utf-8"))
                await writer.drain()
        finally:
            writer.close()

    server = await start_hl7_server(on_client, host="127.0.0.1", port=0, encoding="utf-8")
    port = server.sockets[0].getsockname()[1]
    print("PORT %d" % port, flush=True)

    loop = asyncio.get_running_loop()
    stdin_closed = loop.create_future()

    def on_stdin():
        if not sys.stdin.buffer.read1(4096) and not stdin_closed.done():
            loop.remove_reader(sys.stdin.fileno())
            stdin_closed.set_result(None)

    loop.add_reader(sys.stdin.fileno(), on_stdin)
    try:
        await asyncio.wait_for(stdin_closed, options.lifetime)
    except asyncio.TimeoutError:
        pass
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
