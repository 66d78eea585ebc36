#ifndef VIREO_SUPPORT_VIREO_STRING_H
#define VIREO_SUPPORT_VIREO_STRING_H

#include <cstdarg>
#include <string>
#include <vector>

namespace Vireo
{
namespace Support
{
    // Utilities for narrow text: bytes in whatever encoding the caller holds.
    // Nothing here decodes text; case folding is the C library's, byte by
    // byte, in the process's current C locale. A null C text counts as empty
    // wherever an overload computes the length itself.

    bool DoesStringBeginWithCI(const char* in_string, unsigned int in_stringLen,
                               const char* in_prefix, unsigned int in_prefixLen);
    bool DoesStringBeginWithCI(const char* in_string, unsigned int in_stringLen,
                               const std::string& in_prefix);
    bool DoesStringBeginWithCI(const std::string& in_string, const char* in_prefix,
                               unsigned int in_prefixLen);
    bool DoesStringBeginWithCI(const std::string& in_string, const std::string& in_prefix);

    bool IsEqualCI(const char* in_left, unsigned int in_leftLen, const char* in_right,
                   unsigned int in_rightLen);
    bool IsEqualCI(const char* in_left, unsigned int in_leftLen, const std::string& in_right);
    bool IsEqualCI(const std::string& in_left, const char* in_right, unsigned int in_rightLen);
    bool IsEqualCI(const std::string& in_left, const std::string& in_right);

    // White space: space, vertical tab, line feed, tab, carriage return and
    // form feed.
    std::string& LTrim(std::string& io_string);
    std::string& RTrim(std::string& io_string);

    void RemoveAll(std::string& io_string, char in_char);
    // Searching resumes where the removed text was, so text that a removal
    // joins across that point is not removed again ("ab" from "aabb" leaves
    // "ab").
    void RemoveAll(std::string& io_string, const char* in_text, unsigned int in_textLen);
    void RemoveAll(std::string& io_string, const std::string& in_text);
    void RemoveAll(std::string& io_string, const char* in_text);

    // Inserted text is never searched again, so replacing "a" by "aa"
    // terminates; an empty "from" changes nothing and an empty "to" removes.
    void ReplaceAll(std::string& io_string, const char* in_from, unsigned int in_fromLen,
                    const char* in_to, unsigned int in_toLen);
    void ReplaceAll(std::string& io_string, const std::string& in_from, const std::string& in_to);
    void ReplaceAll(std::string& io_string, const char* in_from, const std::string& in_to);
    void ReplaceAll(std::string& io_string, const char* in_from, unsigned int in_fromLen,
                    const std::string& in_to);
    void ReplaceAll(std::string& io_string, const std::string& in_from, const char* in_to);
    void ReplaceAll(std::string& io_string, const std::string& in_from, const char* in_to,
                    unsigned int in_toLen);
    void ReplaceAll(std::string& io_string, const char* in_from, const char* in_to);

    void ReplaceAll(std::string& io_string, const char* in_from, unsigned int in_fromLen,
                    char in_to);
    void ReplaceAll(std::string& io_string, const std::string& in_from, char in_to);
    void ReplaceAll(std::string& io_string, const char* in_from, char in_to);

    void ReplaceAll(std::string& io_string, char in_from, const char* in_to,
                    unsigned int in_toLen);
    void ReplaceAll(std::string& io_string, char in_from, const std::string& in_to);
    void ReplaceAll(std::string& io_string, char in_from, const char* in_to);

    void ReplaceAll(std::string& io_string, char in_from, char in_to);

    void StrToLower(std::string& io_string);
    void StrToUpper(std::string& io_string);

    // Full Unicode case mapping in ICU's default locale.
    void StrToLower(std::wstring& io_string);
    void StrToUpper(std::wstring& io_string);

    // Appends the pieces between separators to out_pieces (not cleared
    // first): k separators give k + 1 pieces, empty ones included; an empty
    // string gives none.
    void Split(const std::string& in_string, char in_separator,
               std::vector<std::string>& out_pieces);

    std::string FormatString(const char* in_format, ...) __attribute__((format(printf, 1, 2)));

    std::string FormatStringV(const char* in_format, va_list in_args)
        __attribute__((format(printf, 1, 0)));

    std::string FormatStringV(const std::string& in_format, va_list in_args);

    // Orders narrow keys as strcasecmp does.
    struct VireoStringCaseInsensitiveComparator
    {
        bool operator()(const std::string& in_left, const std::string& in_right) const;
    };
}
}

#endif
