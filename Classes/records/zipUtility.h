#pragma once
// The data file's zip archive, written and read through minizip.
//
// An archive is built in memory and written to disk at close through a temporary file that
// is renamed over the target, so a reader never sees half an archive. Reading loads the
// whole file (bounded) and parses it in memory.
//
// Entries go through minizip raw: this class deflates them with zlib and does the
// traditional encryption itself (PkwareCrypt), because the packaged minizip computes wrong
// encryption keys on 64-bit machines and cannot decrypt at all.
#include <cstddef>
#include <ctime>
#include <memory>
#include <string>

#include "engine/Ref.h"

class zipUtility : public eng::Ref {
public:
    // Limits on what a read accepts: the archive file and one entry's uncompressed bytes.
    static constexpr std::size_t kMaxArchiveBytes = 8u << 20;
    static constexpr std::size_t kMaxEntryBytes = 4u << 20;
    // An archive with more entries than this is refused.
    static constexpr int kMaxEntries = 16;

    static zipUtility* create();
    ~zipUtility() override;

    // Starts a new archive to be written to `path` at close (an existing file is replaced
    // then). A null password keeps the previous one.
    bool createZipFile(const char* path, const char* password);
    // Adds one deflated (level 9) entry stamped with the local time, encrypted when the
    // password is not empty.
    bool addFileToZipWithMemory(const char* bytes, std::size_t length, const char* entryName);

    // An entry's bytes deflated (and encrypted once `encrypted`), with the CRC-32 and length
    // of the uncompressed bytes: the same document written to several files is compressed
    // and encrypted once.
    struct DeflatedEntry {
        std::string data;
        unsigned long crc = 0;
        std::size_t length = 0;
        bool encrypted = false;
    };
    static bool deflateEntry(const char* bytes, std::size_t length, DeflatedEntry& entry);
    // Encrypts a deflated entry with `password`; an empty password leaves it as it is.
    static void encryptEntry(DeflatedEntry& entry, const std::string& password);
    // Adds the entry stamped with the local time. One not yet encrypted is encrypted with the
    // archive's password when that is not empty.
    bool addDeflatedEntry(const DeflatedEntry& entry, const char* entryName);
    // The bytes of a whole archive holding the one entry, stamped with `stamp`; the entry
    // must already be encrypted when it is to be. Touches no shared state: safe on any thread.
    static bool buildArchive(const DeflatedEntry& entry, const std::string& entryName,
                             const std::tm& stamp, std::string& bytes);
    // Writes the archive to its path and clears the password. When adding an entry failed,
    // nothing is written (the file on disk keeps its previous bytes) and false is returned.
    bool closeZipFile();

    // Opens the archive at `path` for reading. A null password keeps the previous one.
    bool unzipOpenFile(const char* path, const char* password);
    // The same for an archive already in memory.
    bool unzipOpenMemory(const std::string& bytes, const char* password);
    // Reads every entry in turn; `out` holds the uncompressed bytes of the last one. An entry
    // is decrypted when the password is not empty. False for a damaged, oversized or
    // wrongly decrypted entry (its CRC-32 is checked).
    bool unzipFileToMemory(std::string& out);
    bool unzipCloseFile();

    struct Archive;  // the in-memory bytes minizip works on

private:
    zipUtility() = default;

    std::string password_;
    void* zipFile_ = nullptr;
    void* unzFile_ = nullptr;
    std::string writePath_;
    bool writeFailed_ = false;
    std::unique_ptr<Archive> writeArchive_;
    std::unique_ptr<Archive> readArchive_;
};
