// String and key/value helpers.

#include "strtools.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        const char* const WHITE_SPACE = " \f\n\r\t\v";
        const char* const OPEN_BRACKETS = "([{";
        const char* const CLOSE_BRACKETS = ")]}";
        const char* const QUOTES = "'\"`";

        inline bool IsQuote(char in_char)
        {
            return ('"' == in_char) || ('\'' == in_char);
        }

        // The first token binding the key, or null.
        const char* FindToken(const char* in_text, const char* in_key)
        {
            const size_t keyLength = strlen(in_key);
            const char* p = in_text;
            while (*p)
            {
                if ((0 == strncmp(p, in_key, keyLength)) && ('=' == p[keyLength]))
                {
                    return p;
                }
                p += strcspn(p, WHITE_SPACE);
                p += strspn(p, WHITE_SPACE);
            }
            return nullptr;
        }

        char* HeapCopy(const char* in_text, size_t in_length)
        {
            char* copy = MALLOC<char>(in_length + 1);
            memcpy(copy, in_text, in_length + 1);
            return copy;
        }
    }

    val_s keyval(const char* in_text, const char* in_key)
    {
        val_s value = { nullptr, -1 };
        if (const char* token = FindToken(in_text, in_key))
        {
            const char* start = token + strlen(in_key) + 1;
            value.data = const_cast<char*>(start);
            value.leng = static_cast<vireo_int32>(strcspn(start, WHITE_SPACE));
        }
        return value;
    }

    char* keyadd(char* io_text, const char* in_key, const char* in_value, size_t in_destSize)
    {
        if (*io_text)
        {
            vireo_strcat(io_text, in_destSize, " ");
        }
        vireo_strcat(io_text, in_destSize, in_key);
        vireo_strcat(io_text, in_destSize, "=");
        return vireo_strcat(io_text, in_destSize, in_value);
    }

    void keydel(char* io_text, const char* in_key)
    {
        char* token = const_cast<char*>(FindToken(io_text, in_key));
        if (!token)
        {
            return;
        }
        const char* rest = token + strcspn(token, WHITE_SPACE);
        rest += strspn(rest, WHITE_SPACE);
        memmove(token, rest, strlen(rest) + 1);
    }

    int cmpval(val_s in_left, val_s in_right)
    {
        if ((in_left.leng < 0) || (in_right.leng < 0))
        {
            return (in_left.leng < 0) - (in_right.leng < 0);
        }
        const vireo_int32 common = (in_left.leng < in_right.leng) ? in_left.leng : in_right.leng;
        if (common > 0)
        {
            const int order = memcmp(in_left.data, in_right.data, static_cast<size_t>(common));
            if (order)
            {
                return order;
            }
        }
        return in_left.leng - in_right.leng;
    }

    size_t memsame(const void* in_left, const void* in_right, size_t in_count)
    {
        const unsigned char* left = static_cast<const unsigned char*>(in_left);
        const unsigned char* right = static_cast<const unsigned char*>(in_right);
        size_t same = 0;
        while ((same < in_count) && (left[same] == right[same]))
        {
            ++same;
        }
        return same;
    }

    const char* strbal(const char* in_open)
    {
        const char* kind = ('\0' == *in_open) ? nullptr : strchr(OPEN_BRACKETS, *in_open);
        if (!kind)
        {
            return in_open;
        }
        const char open = *in_open;
        const char close = CLOSE_BRACKETS[kind - OPEN_BRACKETS];
        int depth = 1;
        for (const char* p = in_open + 1; *p; ++p)
        {
            if (close == *p)
            {
                if (0 == --depth)
                {
                    return p;
                }
            }
            else if (open == *p)
            {
                ++depth;
            }
            else if (strchr(QUOTES, *p))
            {
                p = strchr(p + 1, *p);
                if (!p)
                {
                    break;
                }
            }
        }
        return in_open;
    }

    char* strjoin(char in_separator, const char* const* in_strings, int in_count)
    {
        size_t count = 0;
        if (in_count < 0)
        {
            while (in_strings[count])
            {
                ++count;
            }
        }
        else
        {
            count = static_cast<size_t>(in_count);
        }
        if (0 == count)
        {
            return strdup("");
        }
        size_t total = count;
        for (size_t i = 0; i < count; ++i)
        {
            total += strlen(in_strings[i]);
        }
        char* joined = static_cast<char*>(malloc(total));
        if (!joined)
        {
            return nullptr;
        }
        char* out = joined;
        for (size_t i = 0; i < count; ++i)
        {
            const size_t length = strlen(in_strings[i]);
            memcpy(out, in_strings[i], length);
            out += length;
            *out++ = in_separator;
        }
        out[-1] = '\0';
        return joined;
    }

    char** strsplit(char in_separator, const char* in_text, int* out_count)
    {
        if (!in_text)
        {
            if (out_count)
            {
                *out_count = 0;
            }
            char** none = static_cast<char**>(calloc(1, sizeof(char*)));
            if (!none)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            return none;
        }
        const size_t length = strlen(in_text);
        const size_t pieces = static_cast<size_t>(charcount(in_text, in_separator, -1)) + 1;
        const size_t tableBytes = (pieces + 1) * sizeof(char*);
        char** table = MALLOC<char*>(tableBytes + length + 1);
        char* copy = reinterpret_cast<char*>(table) + tableBytes;
        memcpy(copy, in_text, length + 1);

        size_t n = 0;
        table[n++] = copy;
        for (char* p = copy; *p; ++p)
        {
            if (in_separator == *p)
            {
                *p = '\0';
                table[n++] = p + 1;
            }
        }
        table[n] = nullptr;
        if (out_count)
        {
            *out_count = static_cast<int>(n);
        }
        return table;
    }

    char* strsub(const char* in_text, const char* in_find, const char* in_replacement)
    {
        const size_t findlen = strlen(in_find);
        VIREO_TASSERT(findlen > 0);
        const size_t replacementLength = strlen(in_replacement);
        size_t occurrences = 0;
        for (const char* p = strstr(in_text, in_find); p; p = strstr(p + findlen, in_find))
        {
            ++occurrences;
        }
        const size_t length = strlen(in_text) - occurrences * findlen +
            occurrences * replacementLength;
        char* result = static_cast<char*>(malloc(length + 1));
        if (!result)
        {
            return nullptr;
        }
        char* out = result;
        const char* in = in_text;
        for (const char* p = strstr(in, in_find); p; p = strstr(in, in_find))
        {
            memcpy(out, in, static_cast<size_t>(p - in));
            out += p - in;
            memcpy(out, in_replacement, replacementLength);
            out += replacementLength;
            in = p + findlen;
        }
        memcpy(out, in, strlen(in) + 1);
        return result;
    }

    char* dequote(const char* in_text, char* out_dest, size_t in_destSize)
    {
        vireo_strcpy(out_dest, in_destSize, in_text);
        const size_t length = strlen(out_dest);
        if ((length > 0) && IsQuote(out_dest[0]) && (out_dest[length - 1] == out_dest[0]))
        {
            out_dest[length - 1] = '\0';
            return out_dest + 1;
        }
        return out_dest;
    }

    char* safequote(const char* in_text)
    {
        if (!in_text)
        {
            return nullptr;
        }
        const size_t length = strlen(in_text);
        const bool alreadyQuoted =
            (length > 1) && IsQuote(in_text[0]) && (in_text[length - 1] == in_text[0]);
        const bool plainWord = (length > 0) && !strpbrk(in_text, " '\"");
        if (alreadyQuoted || plainWord)
        {
            return HeapCopy(in_text, length);
        }
        const char* firstQuote = strpbrk(in_text, "'\"");
        const char quote = (firstQuote && ('"' == *firstQuote)) ? '\'' : '"';
        if (strchr(in_text, quote))
        {
            return HeapCopy(in_text, length);
        }
        char* quoted = MALLOC<char>(length + 3);
        quoted[0] = quote;
        memcpy(quoted + 1, in_text, length);
        quoted[length + 1] = quote;
        quoted[length + 2] = '\0';
        return quoted;
    }

    int envargs(char** io_argv, int in_flags)
    {
        int first = 1;
        for (; io_argv[first]; ++first)
        {
            std::string name(io_argv[first]);
            const size_t equals = name.find('=');
            if (std::string::npos == equals)
            {
                break;
            }
            std::string value = name.substr(equals + 1);
            name.resize(equals);
            if (in_flags & ENVARGS_LOWER_NAMES)
            {
                for (char& c : name)
                {
                    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
                }
            }
            std::vector<char> unquoted(value.size() + 1);
            setenv(name.c_str(), dequote(value.c_str(), unquoted.data(), unquoted.size()),
                   (in_flags & ENVARGS_OVERWRITE) ? 1 : 0);
        }
        if (!io_argv[first])
        {
            io_argv[1] = nullptr;
            return 1;
        }
        int count = 1;
        for (int i = first; io_argv[i]; ++i)
        {
            io_argv[count++] = io_argv[i];
        }
        io_argv[count] = nullptr;
        return count;
    }
}
