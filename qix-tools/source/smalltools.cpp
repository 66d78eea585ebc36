// Small independent tools of the first-party library.

#include "smalltools.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <stdexcept>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // Days from 1 March of year 0 (proleptic) to 1 January 1900, less one.
        const int DAY_EPOCH_SHIFT = 693901;
        // Makes 1 January 1900, a Monday, weekday 0.
        const int WEEKDAY_SHIFT = 693903;
        const unsigned HEXDUMP_ROW = 32;
        const int RMPATH_MAX_OPEN_DIRS = 64;

        // The identifier generator's seed: the process start time and a
        // counter. The counter is atomic so that concurrent callers never
        // receive the same identifier; as a double it stays exact up to 2^53.
        const double s_uuidStart = tick();
        std::atomic<vireo_uint64> s_uuidCounter(0);

        bool IsLeapYear(int in_year)
        {
            return (0 == in_year % 4) && ((0 != in_year % 100) || (0 == in_year % 400));
        }

        int FloorDiv(int in_value, int in_divisor)
        {
            const int q = in_value / in_divisor;
            return ((in_value % in_divisor) < 0) ? q - 1 : q;
        }

        int DayOfYear1January(int in_year)
        {
            struct tm date = {};
            date.tm_year = in_year - 1900;
            date.tm_mon = 0;
            date.tm_mday = 1;
            return tm2day(&date);
        }

        // Groups the digits of in_value by three from the right.
        int GroupDigits(char* out_text, unsigned long long in_value)
        {
            char digits[20];
            int count = 0;
            do
            {
                digits[count++] = static_cast<char>('0' + in_value % 10);
                in_value /= 10;
            } while (in_value);

            int length = 0;
            for (int i = count - 1; i >= 0; --i)
            {
                out_text[length++] = digits[i];
                if (i && (0 == i % 3))
                {
                    out_text[length++] = ',';
                }
            }
            out_text[length] = '\0';
            return length;
        }

        void PutLittleEndianDouble(unsigned char* out_bytes, double in_value)
        {
            vireo_uint64 bits;
            memcpy(&bits, &in_value, sizeof(bits));
            for (int i = 0; i < 8; ++i)
            {
                out_bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
            }
        }

        int RemoveEntry(const char* in_path, const struct stat64*, int, struct FTW*)
        {
            const int result = remove(in_path);
            if (result && vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, __FUNCTION__, __FILE__, __LINE__, "Failed to remove \"%s\": ",
                            in_path);
            }
            return result;
        }

        class DirectoryCloser
        {
        public:
            explicit DirectoryCloser(DIR* in_dir) : m_dir(in_dir)
            {
            }

            ~DirectoryCloser()
            {
                closedir(m_dir);
            }

        private:
            DirectoryCloser(const DirectoryCloser&) = delete;
            DirectoryCloser& operator=(const DirectoryCloser&) = delete;

            DIR* m_dir;
        };
    }

    int tm2day(const struct tm* in_date)
    {
        const int month = in_date->tm_mon;
        const int janOrFeb = (month < 2) ? 1 : 0;
        const int y = in_date->tm_year + 1900 - janOrFeb;
        return 365 * y + y / 4 - y / 100 + y / 400 + (306 * month + 3672 * janOrFeb - 607) / 10 +
            in_date->tm_mday - 693902;
    }

    void day2tm(struct tm* out_date, int in_day)
    {
        // The estimate counts years from 1 March of year 0, so the calendar
        // year is the one after it or the estimate itself.
        int year = static_cast<int>(std::floor((in_day + static_cast<double>(DAY_EPOCH_SHIFT)) /
                                               365.2425)) + 1;
        int firstDay = DayOfYear1January(year);
        if (in_day < firstDay)
        {
            --year;
            firstDay = DayOfYear1January(year);
        }

        static const int s_monthDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        const int yday = in_day - firstDay;
        int rest = yday;
        int month = 0;
        for (; month < 11; ++month)
        {
            const int length = s_monthDays[month] + (((1 == month) && IsLeapYear(year)) ? 1 : 0);
            if (rest < length)
            {
                break;
            }
            rest -= length;
        }

        out_date->tm_year = year - 1900;
        out_date->tm_mon = month;
        out_date->tm_mday = rest + 1;
        out_date->tm_yday = yday;
        out_date->tm_wday = in_day + WEEKDAY_SHIFT - 7 * FloorDiv(in_day + WEEKDAY_SHIFT, 7);
    }

    int prettyint(char* out_text, unsigned in_value)
    {
        return GroupDigits(out_text, in_value);
    }

    int prettybig(char* out_text, unsigned long long in_value)
    {
        return GroupDigits(out_text, in_value);
    }

    int charcount(const char* in_text, char in_char, int in_length)
    {
        int count = 0;
        if (in_length < 0)
        {
            for (const char* p = in_text; *p; ++p)
            {
                count += (*p == in_char) ? 1 : 0;
            }
        }
        else
        {
            for (int i = 0; i < in_length; ++i)
            {
                count += (in_text[i] == in_char) ? 1 : 0;
            }
        }
        return count;
    }

    void hexdumpf(FILE* in_stream, const void* in_data, unsigned in_size, const char* in_prefix)
    {
        FILE* stream = in_stream ? in_stream : stderr;
        const unsigned char* bytes = static_cast<const unsigned char*>(in_data);
        const bool hasPrefix = in_prefix && *in_prefix;

        for (unsigned rowStart = 0; rowStart < in_size; rowStart += HEXDUMP_ROW)
        {
            const unsigned count =
                (in_size - rowStart < HEXDUMP_ROW) ? in_size - rowStart : HEXDUMP_ROW;
            // Characters: 2 + 32 + 1; hex: 32 * 3 + 1; '|', newline, NUL.
            char row[2 + HEXDUMP_ROW + 1 + 1 + 3 * HEXDUMP_ROW + 1 + 2];
            size_t length = 0;
            row[length++] = ' ';
            row[length++] = ' ';
            for (unsigned i = 0; i < HEXDUMP_ROW; ++i)
            {
                // The C locale's printable characters are 0x20 to 0x7E.
                const unsigned char c = bytes[rowStart + ((i < count) ? i : 0)];
                row[length++] = (i >= count) ? ' ' : ((c >= 0x20 && c < 0x7F) ? c : '.');
                if (15 == i)
                {
                    row[length++] = ' ';
                }
            }
            row[length++] = '|';
            for (unsigned i = 0; i < count; ++i)
            {
                if (16 == i)
                {
                    row[length++] = ' ';
                }
                static const char s_hex[] = "0123456789ABCDEF";
                const unsigned char c = bytes[rowStart + i];
                row[length++] = ' ';
                row[length++] = s_hex[c >> 4];
                row[length++] = s_hex[c & 0xF];
            }
            row[length++] = '\n';
            if (hasPrefix)
            {
                fprintf(stream, "%s\t", in_prefix);
            }
            fwrite(row, 1, length, stream);
        }
    }

    int valvec_cmp(unsigned in_count, const int* in_order, const val_s* in_left,
                   const val_s* in_right)
    {
        for (unsigned i = 0; i < in_count; ++i)
        {
            const vireo_int32 a = in_left[i].leng;
            const vireo_int32 b = in_right[i].leng;
            if (a == b)
            {
                if (a > 0)
                {
                    const int result = memcmp(in_left[i].data, in_right[i].data,
                                              static_cast<size_t>(a));
                    if (result)
                    {
                        return result;
                    }
                }
            }
            else if ((a < 0) && (b < 0))
            {
                return (a ^ in_order[i]) ^ 1;
            }
            else if ((a < 0) || (b < 0))
            {
                // A NULL orders after every value.
                return (a < 0) ? 1 : -1;
            }
            else
            {
                const vireo_int32 shorter = (a < b) ? a : b;
                const int result = shorter ? memcmp(in_left[i].data, in_right[i].data,
                                                    static_cast<size_t>(shorter))
                                           : 0;
                return result ? result : a - b;
            }
        }
        return 0;
    }

    int valvec_len(const val_s* in_values, unsigned in_count)
    {
        int sum = 0;
        for (unsigned i = 0; i < in_count; ++i)
        {
            if (in_values[i].leng > 0)
            {
                sum += in_values[i].leng;
            }
        }
        return sum;
    }

    void dirents(const char* in_path, std::vector<std::string>& out_names)
    {
        DIR* dir = opendir(in_path);
        if (!dir)
        {
            return;
        }
        DirectoryCloser closer(dir);
        // The 64-bit form, so that large inode numbers do not end the listing
        // on 32-bit builds.
        while (const struct dirent64* entry = readdir64(dir))
        {
            const char* name = entry->d_name;
            if (strcmp(name, ".") && strcmp(name, ".."))
            {
                out_names.push_back(name);
            }
        }
    }

    void Split(const std::string& in_text, std::vector<std::string>& out_tokens,
               const std::string& in_delimiters)
    {
        const char* p = in_text.c_str();
        const char* delimiters = in_delimiters.c_str();
        for (;;)
        {
            p += strspn(p, delimiters);
            if (!*p)
            {
                return;
            }
            const size_t length = strcspn(p, delimiters);
            out_tokens.push_back(std::string(p, length));
            p += length;
        }
    }

    void uuid_gen(UUID* out_id)
    {
        const vireo_uint64 counter = s_uuidCounter.fetch_add(1, std::memory_order_relaxed) + 1;
        PutLittleEndianDouble(out_id->bytes, s_uuidStart);
        PutLittleEndianDouble(out_id->bytes + 8, static_cast<double>(counter));
    }

    unsigned char* varbig_save(unsigned char* out_bytes, unsigned long long in_value)
    {
        if (in_value < 2)
        {
            *out_bytes++ = static_cast<unsigned char>(in_value);
            return out_bytes;
        }
        if (in_value < 128)
        {
            *out_bytes++ = static_cast<unsigned char>(in_value * 2 + 1);
            return out_bytes;
        }
        int groups = 1;
        while ((groups < 10) && (in_value >> (7 * groups)))
        {
            ++groups;
        }
        for (int g = groups - 1; g >= 0; --g)
        {
            const unsigned char bits = static_cast<unsigned char>((in_value >> (7 * g)) & 0x7F);
            *out_bytes++ = static_cast<unsigned char>((bits << 1) | ((0 == g) ? 1 : 0));
        }
        return out_bytes;
    }

    const unsigned char* varbig_load(const unsigned char* in_bytes, unsigned long long* out_value,
                                     unsigned in_available)
    {
        if (0 == in_available)
        {
            return nullptr;
        }
        const unsigned char first = in_bytes[0];
        if (first < 2)
        {
            *out_value = first;
            return in_bytes + 1;
        }
        if (first & 1)
        {
            *out_value = first >> 1;
            return in_bytes + 1;
        }
        unsigned long long value = 0;
        for (unsigned i = 0; i < in_available; ++i)
        {
            // The tenth group holds only the value's highest bit; shifting
            // pushes the groups' spare zero bits out of the top.
            value = (value << 7) | (in_bytes[i] >> 1);
            if (in_bytes[i] & 1)
            {
                *out_value = value;
                return in_bytes + i + 1;
            }
        }
        return nullptr;
    }

    bool isdir(const char* in_path)
    {
        struct stat64 info;
        return (0 == stat64(in_path, &info)) && S_ISDIR(info.st_mode);
    }

    time_t filetime(const char* in_path, char in_which)
    {
        const char which = static_cast<char>(tolower(static_cast<unsigned char>(in_which)));
        if (('m' != which) && ('a' != which) && ('c' != which))
        {
            return -1;
        }
        struct stat64 info;
        if (stat64(in_path, &info))
        {
            return 0;
        }
        return ('m' == which) ? info.st_mtime : (('a' == which) ? info.st_atime : info.st_ctime);
    }

    int rmpath(const char* in_path)
    {
        return nftw64(in_path, RemoveEntry, RMPATH_MAX_OPEN_DIRS, FTW_DEPTH | FTW_PHYS);
    }

    FILE* fopenf(const char* in_mode, const char* in_format, ...)
    {
        VIREO_STACK_BUF(path);
        va_list args;
        va_start(args, in_format);
        try
        {
            buf_vprintf(&path, in_format, args);
        }
        catch (const std::runtime_error&)
        {
            va_end(args);
            return nullptr;
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        FILE* stream = nullptr;
        return vireo_fopen(&stream, path.data + path.get, in_mode);
    }
}
