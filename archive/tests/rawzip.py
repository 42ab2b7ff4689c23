"""Writes ZIP archives field by field, for the tests that need one that no zipper would make.

An entry is a dict:
  name      bytes, written as they are
  data      the bytes that the entry stands for
  method    0 stores data, 8 deflates it; any other method stores data as given
  stream    bytes to write as the entry's data instead of storing or deflating data
  crc, size CRC-32 and uncompressed size to record (default: those of data)
  flags, external, dos, extra
            general-purpose flags, external attributes, MS-DOS date << 16 | time, extra field
  descriptor
            True: set flag bit 3, leave CRC-32 and sizes in the local header 0 and put them in a
            data descriptor after the data
  local, central
            fields of the one header to write differently from the other: signature, flags,
            method, crc, csize, usize, namelen, extralen
The end record can be changed the same way with end=dict(...): disk, cd_disk, disk_entries,
entries, cd_size, cd_offset.
"""
import struct
import zlib

DOS_2021_03_04_05_06_08 = (41 << 9 | 3 << 5 | 4) << 16 | (5 << 11 | 6 << 5 | 4)


def raw_deflate(data, flush=zlib.Z_FINISH):
    compressor = zlib.compressobj(6, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush(flush)


def _fields(entry):
    data = entry.get("data", b"")
    method = entry.get("method", 8)
    stream = entry.get("stream")
    if stream is None:
        stream = raw_deflate(data) if method == 8 else data
    fields = dict(
        signature=None,
        flags=entry.get("flags", 0) | (8 if entry.get("descriptor") else 0),
        method=method,
        crc=entry.get("crc", zlib.crc32(data)),
        csize=len(stream),
        usize=entry.get("size", len(data)),
        namelen=len(entry["name"]),
        extralen=len(entry.get("extra", b"")),
    )
    return fields, stream


def write(path, entries, comment=b"", prepend=b"", end=None):
    out = bytearray(prepend)
    base = len(out)
    central = bytearray()
    for entry in entries:
        fields, stream = _fields(entry)
        name, extra = entry["name"], entry.get("extra", b"")
        dos = entry.get("dos", DOS_2021_03_04_05_06_08)
        offset = len(out) - base

        local = dict(fields, signature=0x04034B50)
        if entry.get("descriptor"):
            local.update(crc=0, csize=0, usize=0)
        local.update(entry.get("local", {}))
        out += struct.pack("<IHHHIIIIHH", local["signature"], 20, local["flags"], local["method"],
                           dos, local["crc"], local["csize"], local["usize"], local["namelen"],
                           local["extralen"])
        out += name + extra + stream
        if entry.get("descriptor"):
            out += struct.pack("<IIII", 0x08074B50, fields["crc"], fields["csize"],
                               fields["usize"])

        record = dict(fields, signature=0x02014B50)
        record.update(entry.get("central", {}))
        central += struct.pack("<IHHHHIIIIHHHHHII", record["signature"], 0x031E, 20,
                               record["flags"], record["method"], dos, record["crc"],
                               record["csize"], record["usize"], record["namelen"],
                               record["extralen"], 0, 0, 0, entry.get("external", 0), offset)
        central += name + extra

    cd_offset = len(out) - base
    out += central
    record = dict(disk=0, cd_disk=0, disk_entries=len(entries), entries=len(entries),
                  cd_size=len(central), cd_offset=cd_offset)
    record.update(end or {})
    out += struct.pack("<IHHHHIIH", 0x06054B50, record["disk"], record["cd_disk"],
                       record["disk_entries"], record["entries"], record["cd_size"],
                       record["cd_offset"], len(comment))
    out += comment
    with open(path, "wb") as archive:
        archive.write(out)
