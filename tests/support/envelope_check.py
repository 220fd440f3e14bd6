#!/usr/bin/python3 -S
"""Reads crash-report envelopes as a real error tracker does, with the Sentry SDK's own
parser (Debian's python3-sentry-sdk, sentry_sdk.envelope.Envelope.deserialize), and
checks what a tracker needs to show and symbolicate a report.

    python3 -S envelope_check.py FILE...
                                  check each envelope ('-' reads one from standard input);
                                  prints one JSON line per envelope: its headers, its
                                  event as the parser read it, and its items' headers
    python3 -S envelope_check.py --list-files
                                  prints the files under /usr that a check reads (the
                                  interpreter and every module it imports), so the build
                                  can name them to scripts/check-packages

Exits 1, naming the envelope and the fault on standard error, when one does not pass.
"""

import json
import re
import sys
import uuid

# Run with -S, so that no .pth file of whatever else is installed loads modules of its
# own: the parser comes from Debian's dist-packages, named here.
DIST_PACKAGES = "/usr/lib/python3/dist-packages"
if DIST_PACKAGES not in sys.path:
    sys.path.append(DIST_PACKAGES)

from sentry_sdk.envelope import Envelope  # noqa: E402

HEX_ADDRESS = re.compile(r"^0x[0-9a-f]+$")
HEX = re.compile(r"^(?:[0-9a-f]{2})+$")
EVENT_ID = re.compile(r"^[0-9a-f]{32}$")


class Fault(Exception):
    pass


def require(condition, text):
    if not condition:
        raise Fault(text)


def debug_id_of(code_id):
    """The debug id a tracker derives from an ELF build id."""
    build_id = (bytes.fromhex(code_id) + bytes(16))[:16]
    return str(uuid.UUID(bytes_le=build_id))


def check_images(images):
    require(isinstance(images, list) and images, "debug_meta.images is no non-empty list")
    spans = []
    for index, image in enumerate(images):
        where = "debug_meta.images[%d]" % index
        require(isinstance(image, dict), where + " is no object")
        require(image.get("type") == "elf", where + ": type is not elf")
        require(isinstance(image.get("code_file"), str) and image["code_file"], where + ": no code_file")
        require(isinstance(image.get("image_addr"), str) and HEX_ADDRESS.match(image["image_addr"]),
                where + ": image_addr is no 0x hexadecimal text")
        require(isinstance(image.get("image_size"), int) and image["image_size"] > 0,
                where + ": image_size is no positive number")
        if "image_vmaddr" in image:
            require(isinstance(image["image_vmaddr"], str) and HEX_ADDRESS.match(image["image_vmaddr"]),
                    where + ": image_vmaddr is no 0x hexadecimal text")
        code_id = image.get("code_id")
        require(isinstance(code_id, str) and HEX.match(code_id), where + ": code_id is no lower-case hexadecimal")
        require(image.get("debug_id") == debug_id_of(code_id),
                where + ": debug_id %r is not the one derived from code_id %s (%s)"
                % (image.get("debug_id"), code_id, debug_id_of(code_id)))
        start = int(image["image_addr"], 16)
        spans.append((start, start + image["image_size"]))
    return spans


def check_frames(stacktrace, spans, where):
    require(isinstance(stacktrace, dict), where + " is no object")
    frames = stacktrace.get("frames")
    require(isinstance(frames, list) and frames, where + ".frames is no non-empty list")
    for index, frame in enumerate(frames):
        at = "%s.frames[%d]" % (where, index)
        require(isinstance(frame, dict), at + " is no object")
        address = frame.get("instruction_addr")
        require(isinstance(address, str) and HEX_ADDRESS.match(address),
                at + ": instruction_addr is no 0x hexadecimal text: %r" % (address,))
        value = int(address, 16)
        require(any(start <= value < end for start, end in spans),
                at + ": instruction_addr %s lies in no debug_meta image" % address)
        if "function" in frame:
            function = frame["function"]
            require(isinstance(function, str) and function, at + ": function is empty")
            require(not re.search(r"\(\+0x[0-9a-f]+\)|\[0x[0-9a-f]+\]", function),
                    at + ": function is a backtrace line, not a name: %r" % function)
        if "symbol_addr" in frame:
            require(isinstance(frame["symbol_addr"], str) and HEX_ADDRESS.match(frame["symbol_addr"]),
                    at + ": symbol_addr is no 0x hexadecimal text")


def check_event(event):
    require(isinstance(event, dict), "the event item is no JSON object")
    require(isinstance(event.get("event_id"), str) and EVENT_ID.match(event["event_id"]),
            "event_id is not 32 hexadecimal digits")
    require(event.get("platform") == "native", "platform is not native")
    sdk = event.get("sdk")
    require(isinstance(sdk, dict) and isinstance(sdk.get("name"), str) and sdk["name"]
            and isinstance(sdk.get("version"), str) and sdk["version"], "sdk has no name and version")
    spans = []
    if "debug_meta" in event:
        require(isinstance(event["debug_meta"], dict), "debug_meta is no object")
        spans = check_images(event["debug_meta"].get("images"))
    values = (event.get("exception") or {}).get("values")
    require(isinstance(values, list) and values, "exception.values is no non-empty list")
    for index, value in enumerate(values):
        where = "exception.values[%d]" % index
        require(isinstance(value, dict) and isinstance(value.get("type"), str), where + " has no type")
        if "stacktrace" in value:
            require("debug_meta" in event, "a stack trace without debug_meta cannot be symbolicated")
            check_frames(value["stacktrace"], spans, where + ".stacktrace")


def check_attachment(item):
    headers = item.headers
    payload = item.payload.get_bytes()
    require(isinstance(headers.get("filename"), str) and headers["filename"], "an attachment has no filename")
    kind = headers.get("attachment_type", "event.attachment")
    if headers.get("content_type") == "image/png":
        require(payload.startswith(b"\x89PNG\r\n\x1a\n"), headers["filename"] + " is no PNG image")
    if kind == "event.view_hierarchy":
        hierarchy = json.loads(payload)
        require(isinstance(hierarchy.get("windows"), list), headers["filename"] + " has no windows")


def check(raw):
    envelope = Envelope.deserialize(raw)
    require(isinstance(envelope.headers, dict), "the envelope has no header")
    require(isinstance(envelope.headers.get("event_id"), str) and EVENT_ID.match(envelope.headers["event_id"]),
            "the envelope header has no event_id")
    events = [item for item in envelope.items if item.type == "event"]
    require(len(events) == 1, "the envelope holds %d event items, not one" % len(events))
    items = []
    for item in envelope.items:
        payload = item.payload.get_bytes()
        length = item.headers.get("length")
        if length is not None:
            # The parser reads as many bytes as the header says: fewer means the item
            # header promised more than the envelope holds.
            require(len(payload) == length, "item %r says %s bytes and holds %d" % (item.type, length, len(payload)))
        if item.type == "attachment":
            check_attachment(item)
        items.append(dict(item.headers))
    event = envelope.get_event()
    check_event(event)
    require(event["event_id"] == envelope.headers["event_id"], "the event's id is not the envelope's")
    return {"headers": envelope.headers, "event": event, "items": items}


def list_files():
    files = {sys.executable}
    for module in list(sys.modules.values()):
        path = getattr(module, "__file__", None)
        if path:
            files.add(path)
    for path in sorted(files):
        if path.startswith("/usr/"):
            print(path)


def main(arguments):
    if arguments == ["--list-files"]:
        list_files()
        return 0
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    failed = False
    for name in arguments:
        try:
            if name == "-":
                raw = sys.stdin.buffer.read()
            else:
                with open(name, "rb") as source:
                    raw = source.read()
            print(json.dumps(check(raw)))
        except Exception as error:  # the parser's own faults count as much as ours
            print("%s: %s: %s" % (name, type(error).__name__, error), file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
