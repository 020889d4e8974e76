#include "zipUtility.h"

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <cstring>
#include <ctime>

#include "PkwareCrypt.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Log.h"

// Archive bytes and a position, behind minizip's file functions.
struct zipUtility::Archive {
    std::string bytes;
    std::size_t pos = 0;
};

namespace {

constexpr uLong kFlagEncrypted = 1;
constexpr uLong kFlagDataDescriptor = 8;

using Archive = zipUtility::Archive;

voidpf ZCALLBACK memoryOpen(voidpf opaque, const void* /*name*/, int mode) {
    auto* archive = static_cast<Archive*>(opaque);
    if (mode & ZLIB_FILEFUNC_MODE_CREATE) archive->bytes.clear();
    archive->pos = 0;
    return archive;
}

uLong ZCALLBACK memoryRead(voidpf /*opaque*/, voidpf stream, void* buf, uLong size) {
    auto* archive = static_cast<Archive*>(stream);
    std::size_t left = archive->bytes.size() - archive->pos;
    std::size_t n = size < left ? static_cast<std::size_t>(size) : left;
    std::memcpy(buf, archive->bytes.data() + archive->pos, n);
    archive->pos += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK memoryWrite(voidpf /*opaque*/, voidpf stream, const void* buf, uLong size) {
    auto* archive = static_cast<Archive*>(stream);
    std::size_t end = archive->pos + size;
    if (end > archive->bytes.size()) archive->bytes.resize(end);
    std::memcpy(&archive->bytes[archive->pos], buf, size);
    archive->pos = end;
    return size;
}

ZPOS64_T ZCALLBACK memoryTell(voidpf /*opaque*/, voidpf stream) {
    return static_cast<Archive*>(stream)->pos;
}

long ZCALLBACK memorySeek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto* archive = static_cast<Archive*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = archive->pos;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        base = archive->bytes.size();
    } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
        return -1;
    }
    if (offset > archive->bytes.size() - base) return -1;
    archive->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

int ZCALLBACK memoryClose(voidpf /*opaque*/, voidpf /*stream*/) {
    return 0;
}

int ZCALLBACK memoryError(voidpf /*opaque*/, voidpf /*stream*/) {
    return 0;
}

zlib_filefunc64_def memoryFunctions(Archive* archive) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = memoryOpen;
    functions.zread_file = memoryRead;
    functions.zwrite_file = memoryWrite;
    functions.ztell64_file = memoryTell;
    functions.zseek64_file = memorySeek;
    functions.zclose_file = memoryClose;
    functions.zerror_file = memoryError;
    functions.opaque = archive;
    return functions;
}

// Deflate level of the entries. A data file's document (some 18 KB after a few hands)
// becomes 2.2 KB at level 9 against 2.7 KB at level 3, in about 140 us against 25 us; that
// is the writer thread's time, not the frame's. In the browser, where the writer runs on the
// frame, it is about 0.25 ms against 0.03 ms, well within a frame.
constexpr int kDeflateLevel = 9;

// Raw deflate (no zlib header) at kDeflateLevel, memory level 8, window 15, default strategy.
bool deflateRaw(const char* bytes, std::size_t length, std::string& out) {
    z_stream stream{};
    if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return false;
    }
    out.resize(deflateBound(&stream, static_cast<uLong>(length)));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// Inflates raw deflate data that must give exactly `size` bytes.
bool inflateRaw(const std::string& data, std::size_t size, std::string& out) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    out.assign(size, '\0');
    char spare = 0;  // proves there is nothing beyond the declared size
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(size ? &out[0] : &spare);
    stream.avail_out = static_cast<uInt>(size ? size : 1);
    int result = inflate(&stream, Z_FINISH);
    if (result == Z_BUF_ERROR && stream.avail_out == 0 && size) {
        stream.next_out = reinterpret_cast<Bytef*>(&spare);
        stream.avail_out = 1;
        result = inflate(&stream, Z_FINISH);
    }
    bool ok = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return ok;
}

zip_fileinfo timeStamp(const std::tm& now) {
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(now.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(now.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(now.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(now.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(now.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(now.tm_year + 1900);
    return info;
}

// Adds the entry's bytes, already deflated (and encrypted when the flag says so), raw: no
// password is given to minizip, the encryption flag is set through the flag base.
bool writeEntry(zipFile zip, const zipUtility::DeflatedEntry& entry, const char* entryName,
                const std::tm& stamp) {
    const uLong flags = entry.encrypted ? kFlagEncrypted : 0;
    zip_fileinfo info = timeStamp(stamp);
    if (zipOpenNewFileInZip4(zip, entryName, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             kDeflateLevel, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                             flags) != ZIP_OK) {
        return false;
    }
    bool ok = zipWriteInFileInZip(zip, entry.data.data(),
                                  static_cast<unsigned>(entry.data.size())) == ZIP_OK;
    return zipCloseFileInZipRaw(zip, static_cast<uLong>(entry.length), entry.crc) == ZIP_OK && ok;
}

}  // namespace

zipUtility* zipUtility::create() {
    auto* utility = new zipUtility();
    utility->autorelease();
    return utility;
}

zipUtility::~zipUtility() {
    if (zipFile_) zipClose(zipFile_, nullptr);
    if (unzFile_) unzClose(unzFile_);
}

bool zipUtility::createZipFile(const char* path, const char* password) {
    if (!path || zipFile_) return false;
    if (password) password_ = password;
    writeArchive_ = std::make_unique<Archive>();
    zlib_filefunc64_def functions = memoryFunctions(writeArchive_.get());
    zipFile_ = zipOpen2_64(path, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zipFile_) {
        writeArchive_.reset();
        return false;
    }
    writePath_ = path;
    writeFailed_ = false;
    return true;
}

bool zipUtility::deflateEntry(const char* bytes, std::size_t length, DeflatedEntry& entry) {
    if ((!bytes && length) || length > kMaxEntryBytes) return false;
    entry.crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(length));
    entry.length = length;
    entry.encrypted = false;
    return deflateRaw(bytes, length, entry.data);
}

bool zipUtility::addFileToZipWithMemory(const char* bytes, std::size_t length,
                                        const char* entryName) {
    if (!zipFile_) return false;
    DeflatedEntry entry;
    if (!deflateEntry(bytes, length, entry)) {
        writeFailed_ = true;
        return false;
    }
    encryptEntry(entry, password_);
    return addDeflatedEntry(entry, entryName);
}

void zipUtility::encryptEntry(DeflatedEntry& entry, const std::string& password) {
    if (password.empty() || entry.encrypted) return;
    // No data descriptor is written, so the check byte is the CRC's high byte.
    entry.data = PkwareCrypt::encrypt(entry.data, password, static_cast<uint8_t>(entry.crc >> 24));
    entry.encrypted = true;
}

bool zipUtility::addDeflatedEntry(const DeflatedEntry& entry, const char* entryName) {
    if (!zipFile_) return false;
    if (!entryName) {
        writeFailed_ = true;
        return false;
    }
    if (!entry.encrypted && !password_.empty()) {
        DeflatedEntry sealed = entry;
        encryptEntry(sealed, password_);
        return addDeflatedEntry(sealed, entryName);
    }
    const bool ok = writeEntry(zipFile_, entry, entryName, eng::Clock::shared()->localTime());
    if (!ok) writeFailed_ = true;
    return ok;
}

bool zipUtility::buildArchive(const DeflatedEntry& entry, const std::string& entryName,
                              const std::tm& stamp, std::string& bytes) {
    Archive archive;
    zlib_filefunc64_def functions = memoryFunctions(&archive);
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) return false;
    bool ok = writeEntry(zip, entry, entryName.c_str(), stamp);
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (ok) bytes.swap(archive.bytes);
    return ok;
}

bool zipUtility::closeZipFile() {
    password_.clear();
    if (!zipFile_) return false;
    bool ok = zipClose(zipFile_, nullptr) == ZIP_OK;
    zipFile_ = nullptr;
    ok = ok && !writeFailed_ && eng::writeFileAtomically(writePath_, writeArchive_->bytes);
    writeArchive_.reset();
    writePath_.clear();
    return ok;
}

bool zipUtility::unzipOpenFile(const char* path, const char* password) {
    if (!path) return false;
    std::string bytes;
    if (!eng::readFile(path, bytes, kMaxArchiveBytes)) return false;
    return unzipOpenMemory(bytes, password);
}

bool zipUtility::unzipOpenMemory(const std::string& bytes, const char* password) {
    if (unzFile_) return false;
    if (password) password_ = password;
    readArchive_ = std::make_unique<Archive>();
    readArchive_->bytes = bytes;
    zlib_filefunc64_def functions = memoryFunctions(readArchive_.get());
    unzFile_ = unzOpen2_64("", &functions);
    if (!unzFile_) {
        readArchive_.reset();
        return false;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(unzFile_, &global) == UNZ_OK) {
        eng::log("%ld entries in the zip file", static_cast<long>(global.number_entry));
    }
    return true;
}

bool zipUtility::unzipFileToMemory(std::string& out) {
    out.clear();
    if (!unzFile_) return false;
    if (unzGoToFirstFile(unzFile_) != UNZ_OK) {
        eng::log("error uncompress zip file");
        return false;
    }
    int entries = 0;
    do {
        if (++entries > kMaxEntries) {
            eng::log("zip file holds too many entries");
            return false;
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(unzFile_, &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            eng::log("Error occurs while getting file info");
            return false;
        }
        // Declared sizes are not trusted beyond the caps; the reads below must match them.
        if (info.uncompressed_size > kMaxEntryBytes || info.compressed_size > kMaxArchiveBytes) {
            eng::log("zip entry too large: %llu bytes",
                     static_cast<unsigned long long>(info.uncompressed_size));
            return false;
        }
        if ((info.compression_method != 0 && info.compression_method != Z_DEFLATED) ||
            unzOpenCurrentFile2(unzFile_, nullptr, nullptr, 1) != UNZ_OK) {
            eng::log("error unzip fail file");
            return false;
        }
        std::string raw(static_cast<std::size_t>(info.compressed_size), '\0');
        std::size_t got = 0;
        while (got < raw.size()) {
            int n =
                unzReadCurrentFile(unzFile_, &raw[got], static_cast<unsigned>(raw.size() - got));
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        unzCloseCurrentFile(unzFile_);
        if (got < raw.size()) {
            eng::log("Failed to reading zip file");
            return false;
        }
        if (!password_.empty()) {
            uint8_t check = (info.flag & kFlagDataDescriptor)
                                ? static_cast<uint8_t>(info.dosDate >> 8)
                                : static_cast<uint8_t>(info.crc >> 24);
            std::string plain;
            if (!PkwareCrypt::decrypt(raw, password_, check, plain)) {
                eng::log("error unzip fail file");
                return false;
            }
            raw.swap(plain);
        } else if (info.flag & kFlagEncrypted) {
            eng::log("error unzip fail file");
            return false;
        }
        std::size_t size = static_cast<std::size_t>(info.uncompressed_size);
        bool ok = false;
        if (info.compression_method == 0) {
            ok = raw.size() == size;
            if (ok) out.swap(raw);
        } else {
            ok = inflateRaw(raw, size, out);
        }
        if (!ok || crc32(0L, reinterpret_cast<const Bytef*>(out.data()),
                         static_cast<uInt>(out.size())) != info.crc) {
            eng::log("Failed to reading zip file");
            out.clear();
            return false;
        }
    } while (unzGoToNextFile(unzFile_) == UNZ_OK);
    return true;
}

bool zipUtility::unzipCloseFile() {
    password_.clear();
    if (!unzFile_) return false;
    bool ok = unzClose(unzFile_) == UNZ_OK;
    unzFile_ = nullptr;
    readArchive_.reset();
    return ok;
}
