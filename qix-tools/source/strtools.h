#ifndef VIREO_QIX_STRTOOLS_H
#define VIREO_QIX_STRTOOLS_H

// Small text routines without state: a key/value list in one flat string
// (tokens key=value separated by white space; the first token of a key
// wins), bracket matching that skips quoted text, splitting, joining and
// substitution into heap strings (released with free), quoting of single
// words, two byte comparisons, and program arguments that set environment
// variables. White space is exactly space, \f, \n, \r, \t and \v.

#include <cstddef>

#include "rowform.h"

namespace Vireo
{
    // The value of the key's first token: data at its first character and
    // the length up to the next white space; null data and length -1 when
    // no token has the key.
    val_s keyval(const char* in_text, const char* in_key);

    // Appends " key=value" (no space into an empty text); the whole result
    // must fit in_destSize or the process ends. Returns where the value was
    // copied. A key already present is not replaced.
    char* keyadd(char* io_text, const char* in_key, const char* in_value, size_t in_destSize);

    // Removes the key's first token and the white space after it.
    void keydel(char* io_text, const char* in_key);

    // Orders two values byte-wise; NULL after every value, two NULLs equal.
    int cmpval(val_s in_left, val_s in_right);

    // The number of equal leading bytes, 0 to in_count.
    size_t memsame(const void* in_left, const void* in_right, size_t in_count);

    // The bracket matching the one at in_open ("(", "[" or "{"), skipping
    // quoted text; in_open itself when there is none.
    const char* strbal(const char* in_open);

    // The strings joined by the separator; a negative count stops at the
    // first null pointer. Null when out of memory.
    char* strjoin(char in_separator, const char* const* in_strings, int in_count);

    // One heap block: the pieces between separators, ended by a null
    // pointer (a null string gives just the null pointer). The count of
    // pieces goes to out_count when given. Throws std::bad_alloc.
    char** strsplit(char in_separator, const char* in_text, int* out_count);

    // Every non-overlapping occurrence of in_find replaced; null when out of
    // memory. An empty in_find ends the process.
    char* strsub(const char* in_text, const char* in_find, const char* in_replacement);

    // Copies the text into out_dest (it must fit) and drops one pair of
    // enclosing quotes; returns where the result starts within out_dest.
    char* dequote(const char* in_text, char* out_dest, size_t in_destSize);

    // The text as one command-line word: quoted with the kind of quote it
    // does not use, or copied unchanged. Null for null. Throws
    // std::bad_alloc.
    char* safequote(const char* in_text);

    // envargs flags: overwrite variables already set; lower-case the names.
    constexpr int ENVARGS_OVERWRITE = 1;
    constexpr int ENVARGS_LOWER_NAMES = 2;

    // Leading arguments (after the program) of the form name=value become
    // environment variables, the value's enclosing quotes removed; the rest
    // move down to element 1. Returns the new argument count.
    int envargs(char** io_argv, int in_flags);
}

#endif
