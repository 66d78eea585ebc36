#ifndef VIREO_QIX_SMALLTOOLS_H
#define VIREO_QIX_SMALLTOOLS_H

// Independent small tools: calendar day numbers, grouped numbers, counting,
// hex dumps, value-vector comparison, directories, splitting, process-unique
// identifiers, a variable-length number encoding and file tests.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "rowform.h"

namespace Vireo
{
    // A 16-byte identifier, unique within the process.
    struct UUID
    {
        unsigned char bytes[16];
    };

    inline bool operator==(const UUID& in_left, const UUID& in_right)
    {
        return 0 == memcmp(in_left.bytes, in_right.bytes, sizeof(in_left.bytes));
    }

    inline bool operator!=(const UUID& in_left, const UUID& in_right)
    {
        return !(in_left == in_right);
    }

    // Buffer sizes, NUL included, that prettyint and prettybig never exceed.
    constexpr size_t PRETTYINT_SIZE = 14;
    constexpr size_t PRETTYBIG_SIZE = 27;

    // Day number of tm_year/tm_mon/tm_mday (proleptic Gregorian), counted
    // from 1 January 1900 = 0.
    int tm2day(const struct tm* in_date);

    // The inverse of tm2day: sets tm_year, tm_mon, tm_mday, tm_yday and tm_wday
    // (Monday = 0 ... Sunday = 6); other fields are left alone.
    void day2tm(struct tm* out_date, int in_day);

    // Writes the value with a ',' between groups of three digits and a NUL;
    // returns the text's length.
    int prettyint(char* out_text, unsigned in_value);
    int prettybig(char* out_text, unsigned long long in_value);

    // Occurrences of in_char in the first in_length bytes (negative: up to
    // the NUL).
    int charcount(const char* in_text, char in_char, int in_length);

    // Hex dump, 32 bytes a row, to the stream (standard error when null).
    void hexdumpf(FILE* in_stream, const void* in_data, unsigned in_size, const char* in_prefix);

    // Orders two vectors of in_count values; a NULL orders after any value,
    // two NULLs of different lengths by the field's entry of in_order.
    int valvec_cmp(unsigned in_count, const int* in_order, const val_s* in_left,
                   const val_s* in_right);

    // Sum of the positive lengths.
    int valvec_len(const val_s* in_values, unsigned in_count);

    // Appends the names of the directory's entries except "." and "..".
    void dirents(const char* in_path, std::vector<std::string>& out_names);

    // Appends every maximal run of characters not in in_delimiters.
    void Split(const std::string& in_text, std::vector<std::string>& out_tokens,
               const std::string& in_delimiters);

    // A new identifier: the process start time, then a counter, both as
    // little-endian doubles. Safe to call from any thread.
    void uuid_gen(UUID* out_id);

    // Writes the value in 1 to 10 bytes; returns the address after them.
    unsigned char* varbig_save(unsigned char* out_bytes, unsigned long long in_value);

    // Reads a value written by varbig_save; null when in_available is 0 or
    // the encoding runs past it.
    const unsigned char* varbig_load(const unsigned char* in_bytes, unsigned long long* out_value,
                                     unsigned in_available);

    bool isdir(const char* in_path);

    // Modification ('m'), access ('a') or status-change ('c') time, either
    // case; -1 for another letter, 0 when the file cannot be examined.
    time_t filetime(const char* in_path, char in_which);

    // Removes the path and everything below it; 0 on success.
    int rmpath(const char* in_path);

    // Opens the file whose path is formatted from the arguments; null on failure.
    FILE* fopenf(const char* in_mode, const char* in_format, ...)
        __attribute__((format(printf, 2, 3)));
}

#endif
