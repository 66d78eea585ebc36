/*
 * Turns ODBC connection strings and browse-connect strings into maps of settings and writes such
 * maps back as text. The plain form is read byte by byte over UTF-8 by a cursor-based reader,
 * which can give the number of the part it refuses; the browse form is matched entry by entry with
 * a regular expression whose groups supply the status, label and values. The formatting writers
 * brace and double characters so that the matching parser gets the same values back, so a change
 * to the quoting on one side needs its counterpart on the other. Refusals are exceptions.
 */
#include "Support/ConnectionSettingParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SafeRegex.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Groups of the browse-connect expression.
        enum BrowseConnectGroup
        {
            // The values number the capturing parentheses of BROWSE_CONNECT_PATTERN from the left,
            // so adding or moving a capturing group there means renumbering here. In
            // "*PWD:Password=?" group 1 is the whole text, 2 is "*", 3 is "PWD", 4 is "Password"
            // and 6 is "?".
            BCRP_ENTRY_GROUP = 1,
            BCRP_OPTIONAL_GROUP = 2,
            BCRP_KEY_GROUP = 3,
            BCRP_LABEL_GROUP = 4,
            BCRP_LIST_GROUP = 5,
            BCRP_SINGLE_VALUE_GROUP = 6
        };

        // The entry as a whole is optional, so separators at the end of the text still match, only
        // without group 1. The braced alternative stands before the bare one, so "{a;b}" is taken
        // as a list instead of being cut at its ";".
        const char BROWSE_CONNECT_PATTERN[] =
            "(?:\\s|;)*((\\*)?([^:=]+)(?::([^=]+))?=(?:(?:\\{((?:(?:[^}])|(?:\\}\\}))*)\\})|"
            "([^;]*)))?";

        // The characters a value in a request's head may hold start here,
        // DEL aside.
        constexpr unsigned char FIRST_PRINTABLE = 0x20;
        constexpr unsigned char DELETE_CHARACTER = 0x7F;

        // The ODBC characters that force a value into braces.
        const char BRACE_FORCING[] = "!()*,;={}?@[]";

        [[noreturn]] void ThrowInvalid()
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_PARSE_CONN_STR)));
        }

        // Covers the space and 0x09 to 0x0D without using the locale. Bytes of multi-byte UTF-8
        // characters, at or above 0x80, fail both tests whether char is signed or not.
        bool IsWhitespace(char in_byte)
        {
            return (' ' == in_byte) || (('\t' <= in_byte) && (in_byte <= '\r'));
        }

        vireo_wstring FromUTF8(const char* in_begin, const char* in_end)
        {
            vireo_wstring text;
            text.SetFromUTF8(in_begin, static_cast<vireo_int32>(in_end - in_begin));
            return text;
        }

        // A braced value from just after its "{" up to in_end: "}}" gives
        // "}", a single "}" ends it and is consumed. False when in_end or a
        // NUL comes first, the cursor standing on it.
        bool ReadBracedValue(const char*& io_cursor, const char* in_end, std::string& out_value)
        {
            while ((in_end != io_cursor) && ('\0' != *io_cursor))
            {
                const char byte = *io_cursor++;
                if ('}' == byte)
                {
                    // The end is tested first so that the cursor is not read there. "a}}b};" gives
                    // "a}b" and leaves the cursor on the ";".
                    if ((in_end == io_cursor) || ('}' != *io_cursor))
                    {
                        return true;
                    }
                    ++io_cursor;
                }
                out_value.push_back(byte);
            }
            return false;
        }

        // The counterpart of ReadBracedValue: "a}b" becomes "a}}b". Working on bytes is enough,
        // because no multi-byte UTF-8 character contains the byte of "}".
        void DoubleClosingBraces(std::string& io_text)
        {
            std::string doubled;
            doubled.reserve(io_text.size());
            for (char byte : io_text)
            {
                doubled.push_back(byte);
                if ('}' == byte)
                {
                    doubled.push_back('}');
                }
            }
            io_text.swap(doubled);
        }

        // "{" + text with "}" doubled + "}".
        std::string Brace(std::string in_text)
        {
            DoubleClosingBraces(in_text);
            return "{" + in_text + "}";
        }

        // in_characters has to be ASCII: find_first_of compares single bytes and would match parts
        // of a longer character.
        bool ContainsAny(const vireo_wstring& in_text, const char* in_characters)
        {
            const std::string text = in_text.GetAsUTF8();
            return std::string::npos != text.find_first_of(in_characters);
        }

        // An empty key, or one holding a character the grammar gives a meaning, would not read
        // back as the same key. The writers pass different sets, as ":" has a meaning only in
        // browse strings.
        void CheckKey(const vireo_wstring& in_key, const char* in_refused)
        {
            if (in_key.IsEmpty() || ContainsAny(in_key, in_refused))
            {
                ThrowInvalid();
            }
        }

        // A group that took no part gives a default-constructed string, which lets the caller
        // recognise a missing label. The end is exclusive: a group from 4 to 7 yields three
        // characters.
        vireo_wstring GetGroup(const SafeRegex& in_regExp, const vireo_wstring& in_text,
                               vireo_int32 in_group)
        {
            if (!in_regExp.HasGroup(in_group))
            {
                return vireo_wstring();
            }
            const vireo_int32 start = in_regExp.GetGroupStart(in_group);
            const vireo_int32 end = in_regExp.GetGroupEnd(in_group);
            VIREO_ASSERT(start >= 0);
            VIREO_ASSERT(end >= 0);
            VIREO_ASSERT(end >= start);
            return in_text.Substr(start, end - start);
        }

        // The pieces of a value list whose "}}" were undone: split at ",",
        // a piece that begins with "{" being a braced value of its own.
        void SplitValueList(const std::string& in_list, std::vector<Variant>& out_values)
        {
            if (in_list.empty())
            {
                return;
            }
            // c_str() guarantees a NUL at end, so the loop may read *cursor there and needs no
            // separate test for the end of the list.
            const char* cursor = in_list.c_str();
            const char* const end = cursor + in_list.size();
            for (;;)
            {
                std::string piece;
                if ('{' == *cursor)
                {
                    ++cursor;
                    // After the closing "}" only a "," or the end may follow, so "{a}b" is
                    // refused.
                    if (!ReadBracedValue(cursor, end, piece) || ((',' != *cursor) && ('\0' != *cursor)))
                    {
                        ThrowInvalid();
                    }
                }
                else
                {
                    const char* start = cursor;
                    while ((',' != *cursor) && ('\0' != *cursor))
                    {
                        ++cursor;
                    }
                    piece.assign(start, cursor);
                }
                out_values.push_back(Variant(vireo_wstring::CreateFromUTF8(piece)));
                // Tested after the piece is stored, so a "," at the end still adds an empty last
                // value: "a," gives "a" and "".
                if ('\0' == *cursor)
                {
                    return;
                }
                ++cursor;
            }
        }

        // out_isSingleValue tells a bare value from a list, not how many values there are: "{a}"
        // gives one value and false. An empty list text gives no values, so only true promises a
        // values[0].
        std::vector<Variant> GetValues(const SafeRegex& in_regExp, const vireo_wstring& in_text,
                                       bool& out_isSingleValue)
        {
            std::vector<Variant> values;
            out_isSingleValue = !in_regExp.HasGroup(BCRP_LIST_GROUP);
            if (!out_isSingleValue)
            {
                vireo_wstring list = GetGroup(in_regExp, in_text, BCRP_LIST_GROUP);
                // Undoes the doubling of the whole list before it is split; ReadBracedValue then
                // undoes that of the braced pieces. "{{a,b}},c}" is matched as "{a,b}},c", becomes
                // "{a,b},c" and splits into "a,b" and "c".
                list.Replace(vireo_wstring(L"}}"), vireo_wstring(L"}"));
                SplitValueList(list.GetAsUTF8(), values);
                return values;
            }
            VIREO_ASSERT(in_regExp.HasGroup(BCRP_SINGLE_VALUE_GROUP));
            values.push_back(Variant(GetGroup(in_regExp, in_text, BCRP_SINGLE_VALUE_GROUP)));
            return values;
        }

        // One browse-connect entry's value text: a list in braces, or a
        // single value unless it would not read back as one.
        std::string FormatRequestValues(const std::vector<Variant>& in_values)
        {
            if (1 == in_values.size())
            {
                const std::string value = in_values[0].GetStringValue();
                // A ";" would end a bare value and a leading "{" could make it match as a list, so
                // both go the braced way: "a;b" becomes "{a;b}". A "," may stay, since a bare
                // value is not split.
                if ((std::string::npos == value.find(';')) && (0 != value.compare(0, 1, "{")))
                {
                    return value;
                }
            }
            std::string list;
            for (vireo_size_t i = 0; i < in_values.size(); ++i)
            {
                std::string value = in_values[i].GetStringValue();
                if (0 != i)
                {
                    list.push_back(',');
                }
                // Inside a list a "," separates and a leading "{" opens a braced piece, so such a
                // value first gets braces of its own. "a,b" and "c" give "{a,b},c", which the
                // outer Brace turns into "{{a,b}},c}".
                const bool protect =
                    (std::string::npos != value.find(',')) || (0 == value.compare(0, 1, "{"));
                list += protect ? Brace(value) : value;
            }
            return Brace(list);
        }

        // Reads "KEY=value;..." from the UTF-8 text, whose end is explicit:
        // a NUL inside is refused, never taken for the end. A refusal names
        // the part at fault by its number and, when the driver knows them, by
        // keys; never by its text, which may be part of a secret whose ";"
        // or "}" was not written as the grammar wants.
        class ConnectionStringReader
        {
        public:
            // Keeps pointers into in_text and a reference to in_isKnownKey, so both have to
            // outlive the reader.
            ConnectionStringReader(const std::string& in_text,
                                   const ConnectionSettingParser::KnownKeyTest& in_isKnownKey) :
                m_cursor(in_text.data()),
                m_end(in_text.data() + in_text.size()),
                m_isKnownKey(in_isKnownKey),
                m_part(0)
            {
            }

            // Past the ";" separators before the next part; false at the end
            // of the text. White space that runs to the end after a ";" is
            // no part and is refused.
            bool NextPart()
            {
                while (m_end != m_cursor)
                {
                    SkipWhitespace();
                    // ReadEntry has already passed the white space behind a part's own ";", so
                    // "A=1; " ends without a refusal, while "A=1;; " and text of white space alone
                    // arrive here.
                    if (m_end == m_cursor)
                    {
                        ThrowInvalid();
                    }
                    if (';' != *m_cursor)
                    {
                        // Counts parts that hold something, not separators: in "A=1;;B=2" the part
                        // "B=2" is number 2.
                        ++m_part;
                        return true;
                    }
                    ++m_cursor;
                }
                return false;
            }

            // One part: the cursor stands on its first byte and ends behind
            // its ";" and the white space around it. A ";" before the "="
            // ends a part that has no value: it is refused, never read as the
            // start of a longer key.
            // The number of the part read last, from 1.
            vireo_int32 GetPart() const { return m_part; }

            // Call it only after NextPart returned true, as *m_cursor is read at once. out_value
            // must come in empty, because a braced value is appended to it. out_raw keeps the
            // value as written: "{a}}b}" gives the value "a}b" and the raw text "{a}}b}".
            void ReadEntry(vireo_wstring& out_key, std::string& out_value, std::string& out_raw)
            {
                if ('=' == *m_cursor)
                {
                    Refuse(L"ConnStrPartWithoutKey", nullptr, nullptr);
                }
                const char* keyStart = m_cursor;
                while ((m_end != m_cursor) && ('=' != *m_cursor) && (';' != *m_cursor))
                {
                    if ('\0' == *m_cursor)
                    {
                        Refuse(L"ConnStrHoldsNul", nullptr, nullptr);
                    }
                    ++m_cursor;
                }
                if ((m_end == m_cursor) || ('=' != *m_cursor))
                {
                    RefuseNotAPair();
                }
                // A brace in a key is no key the grammar has ("{Schema}=x");
                // refused here, by the part's number, rather than when the
                // string is built again.
                if (std::string::npos != std::string(keyStart, m_cursor).find_first_of("{}"))
                {
                    Refuse(L"ConnStrKeyHoldsBrace", nullptr, nullptr);
                }
                out_key = FromUTF8(keyStart, m_cursor);
                out_key.Trim();
                ++m_cursor;
                SkipWhitespace();

                const char* rawStart = m_cursor;
                if ((m_end != m_cursor) && ('{' == *m_cursor))
                {
                    ++m_cursor;
                    if (!ReadBracedValue(m_cursor, m_end, out_value))
                    {
                        // ReadBracedValue fails on a NUL and at the end of the text. A cursor
                        // short of the end stands on the NUL, where RefuseNulInValue throws, so
                        // the refusal below is reached only for a missing "}".
                        if (m_end != m_cursor)
                        {
                            RefuseNulInValue(out_key);
                        }
                        Refuse(L"ConnStrBraceNotClosed", L"ConnStrBraceNotClosedInValueOf", &out_key);
                    }
                    out_raw.assign(rawStart, m_cursor);
                    SkipWhitespace();
                    if ((m_end != m_cursor) && (';' != *m_cursor))
                    {
                        Refuse(L"ConnStrTextAfterBrace", L"ConnStrTextAfterBraceInValueOf", &out_key);
                    }
                }
                else
                {
                    while ((m_end != m_cursor) && (';' != *m_cursor))
                    {
                        RefuseNulInValue(out_key);
                        ++m_cursor;
                    }
                    // A bare value keeps the white space at its end, because it runs up to the
                    // ";": "A= b ;C=1" gives "b ".
                    out_value.assign(rawStart, m_cursor);
                    out_raw = out_value;
                }
                SkipWhitespace();
                if (m_end != m_cursor)
                {
                    ++m_cursor;
                }
                SkipWhitespace();
                // Set last, so that RefuseNotAPair names the latest part that was read in full.
                m_previousKey = out_key;
            }

        private:
            void SkipWhitespace()
            {
                while ((m_end != m_cursor) && IsWhitespace(*m_cursor))
                {
                    ++m_cursor;
                }
            }

            [[noreturn]] void RefuseNotAPair() const
            {
                // Before the first part is complete there is no earlier key to point to, so this
                // message goes out without parameters.
                if (m_previousKey.IsNull())
                {
                    VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                               vireo_wstring(L"ConnStrFirstPartNotAPair")));
                }
                Refuse(L"ConnStrPartNotAPair", L"ConnStrPartAfterKeyNotAPair", &m_previousKey);
            }

            void RefuseNulInValue(const vireo_wstring& in_key) const
            {
                if ('\0' == *m_cursor)
                {
                    Refuse(L"ConnStrHoldsNul", L"ConnStrHoldsNulInValueOf", &in_key);
                }
            }

            // The part's number, then in_key when the driver knows it (with
            // the message that names it).
            [[noreturn]] void Refuse(const wchar_t* in_messageKey, const wchar_t* in_withKeyMessageKey,
                                     const vireo_wstring* in_key) const
            {
                std::vector<vireo_wstring> params{ NumberConverter::ConvertInt32ToWString(m_part) };
                // The message with the number alone is used when there is no key or no test. Calls
                // that pass a null in_withKeyMessageKey therefore have to pass a null in_key too.
                const bool namesKey = (nullptr != in_key) && m_isKnownKey && m_isKnownKey(*in_key);
                if (namesKey)
                {
                    params.push_back(*in_key);
                }
                VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                           vireo_wstring(namesKey ? in_withKeyMessageKey : in_messageKey), params));
            }

            const char* m_cursor;
            const char* const m_end;
            const ConnectionSettingParser::KnownKeyTest& m_isKnownKey;
            // The number of the part being read, from 1.
            vireo_int32 m_part;
            // Null before the first part is read.
            vireo_wstring m_previousKey;
        };
    }

    // Adds to the maps without clearing them, so a key already in io_settings wins over the text,
    // just as the first of two equal keys in the text does. When a part is refused, the parts
    // before it are already in both maps. The result is true if DRIVER came before DSN, and false
    // if neither occurs.
    bool ConnectionSettingParser::ParseConnectionString(const vireo_wstring& in_connectionString,
                                                        SettingsMap& io_settings,
                                                        SettingsMap& io_rawValues,
                                                        const KnownKeyTest& in_isKnownKey,
                                                        const RequestHeadKeyTest& in_isRequestHeadKey)
    {
        if (in_connectionString.IsNull())
        {
            ThrowInvalid();
        }
        const vireo_wstring driverKey(L"DRIVER");
        const vireo_wstring dsnKey(L"DSN");
        const std::string text = in_connectionString.GetAsUTF8();
        ConnectionStringReader reader(text, in_isKnownKey);
        bool driverFirst = false;
        bool decided = false;
        while (reader.NextPart())
        {
            vireo_wstring key;
            std::string value;
            std::string rawValue;
            reader.ReadEntry(key, value, rawValue);
            // Only the first DRIVER or DSN settles the result: "DSN=a;DRIVER=b" gives false. This
            // runs before the duplicate test, so a key that is then skipped still counts.
            if (!decided)
            {
                if (key.IsEqual(driverKey, false))
                {
                    driverFirst = true;
                    decided = true;
                }
                else if (key.IsEqual(dsnKey, false))
                {
                    decided = true;
                }
            }
            if (io_settings.end() != io_settings.find(key))
            {
                continue;
            }
            if (in_isRequestHeadKey && in_isRequestHeadKey(key))
            {
                CheckRequestHeadValue(key, value, reader.GetPart());
            }
            io_rawValues[key] = Variant(vireo_wstring::CreateFromUTF8(rawValue));
            io_settings[key] = Variant(vireo_wstring::CreateFromUTF8(value));
        }
        return driverFirst;
    }

    // Throws for the first control character found, naming the key and the code point but not the
    // value. An in_part of 0 or less selects the message without a part number.
    void ConnectionSettingParser::CheckRequestHeadValue(const vireo_wstring& in_key, const std::string& in_value,
                                                        vireo_int32 in_part)
    {
        // UTF-8 continuation and lead bytes are all at or above 0x80, so a
        // byte below 0x20 or 0x7F is that character itself.
        const std::string::const_iterator control =
            std::find_if(in_value.begin(), in_value.end(), [](char in_byte) {
                // Where char is signed, a byte such as 0xC3 is negative and would count as below
                // 0x20 without the cast.
                const unsigned char byte = static_cast<unsigned char>(in_byte);
                return (byte < FIRST_PRINTABLE) || (DELETE_CHARACTER == byte);
            });
        if (in_value.end() == control)
        {
            return;
        }
        // Holds six characters and the terminating NUL. The byte found is at most 0x7F, so four
        // hex digits are enough: a line feed gives "U+000A".
        char codePoint[sizeof("U+0000")] = {};
        std::snprintf(codePoint, sizeof(codePoint), "U+%04X", static_cast<unsigned int>(static_cast<unsigned char>(*control)));
        std::vector<vireo_wstring> params;
        if (0 < in_part)
        {
            params.push_back(NumberConverter::ConvertInt32ToWString(in_part));
        }
        params.push_back(in_key);
        params.push_back(vireo_wstring(codePoint));
        VIREO_THROW(ErrorException(DIAG_CLIENT_CANT_CONNECT, SUPPORT_ERROR,
                                   vireo_wstring((0 < in_part) ? L"ConnStrHoldsControlInValueOf" : L"SettingHoldsControl"),
                                   params));
    }

    // Unlike the plain parse, this one refuses a repeated key, including one already in
    // io_settings. Keys are put in upper case before that test, so "pwd" and "PWD" collide.
    void ConnectionSettingParser::ParseConnectionString(const vireo_wstring& in_browseString,
                                                        RequestMap& io_settings)
    {
        if (in_browseString.IsNull())
        {
            ThrowInvalid();
        }
        const vireo_wstring questionMark(L"?");
        SafeRegex regExp(BROWSE_CONNECT_PATTERN, 0);
        regExp.SetText(in_browseString);
        const vireo_int32 length = in_browseString.GetLength();
        vireo_int32 position = 0;
        while (position < length)
        {
            if (!regExp.Find(position))
            {
                ThrowInvalid();
            }
            if (regExp.HasGroup(BCRP_ENTRY_GROUP))
            {
                vireo_wstring key = GetGroup(regExp, in_browseString, BCRP_KEY_GROUP);
                key.ToUpper(vireo_wstring::DEFAULT_LOCALE);
                const vireo_wstring label = GetGroup(regExp, in_browseString, BCRP_LABEL_GROUP);
                bool isSingleValue = false;
                std::vector<Variant> values = GetValues(regExp, in_browseString, isSingleValue);
                if (io_settings.end() != io_settings.find(key))
                {
                    ThrowInvalid();
                }
                ConnectionSettingStatus status = regExp.HasGroup(BCRP_OPTIONAL_GROUP)
                                                     ? CONN_SETTING_OPTIONAL
                                                     : CONN_SETTING_REQUIRED;
                // A lone value other than "?" overrides the "*": "*UID=x" is processed, "*UID=?"
                // optional and "UID=?" required. isSingleValue has to be tested first, because a
                // list may have no values[0].
                if (isSingleValue && (questionMark != values[0].GetWStringValue()))
                {
                    status = CONN_SETTING_PROCESSED;
                }
                ConnectionSetting setting(status);
                setting.SetValues(values);
                if (!label.IsNull())
                {
                    setting.SetLabel(label);
                }
                io_settings[key] = setting;
            }
            // Steps over the ";" behind a value. The pattern can also match without consuming
            // anything, and the extra one then still moves the search on, so the loop ends.
            position = regExp.GetGroupEnd(0) + 1;
        }
    }

    // Takes values without braces, as FormatAttrValue adds them; a stored "{a}" would be braced a
    // second time and become "{{a}}}".
    vireo_wstring ConnectionSettingParser::BuildConnectionString(const SettingsMap& in_settings,
                                                                 bool in_driverFirst)
    {
        return BuildSettingsString(in_settings, in_driverFirst, true);
    }

    // Writes the values exactly as they stand, so one that holds a ";" must already carry its
    // braces, as the raw values of the parse do.
    vireo_wstring ConnectionSettingParser::BuildConnectionStringFromStoredValues(
        const SettingsMap& in_settings, bool in_driverFirst)
    {
        return BuildSettingsString(in_settings, in_driverFirst, false);
    }

    // Moves one entry to the front, DRIVER or DSN by in_driverFirst, and leaves the rest in map
    // order: with false, "A=1" and "DSN=x" give "DSN=x;A=1;". The order matters because a later
    // parse takes its result from whichever of the two it meets first.
    vireo_wstring ConnectionSettingParser::BuildSettingsString(const SettingsMap& in_settings,
                                                               bool in_driverFirst,
                                                               bool in_formatValues)
    {
        const vireo_wstring leadKey(in_driverFirst ? L"DRIVER" : L"DSN");
        std::string lead;
        std::string rest;
        bool leadFound = false;
        for (const auto& entry : in_settings)
        {
            CheckKey(entry.first, "=;{}");
            const vireo_wstring& value = entry.second.GetWStringValue();
            std::string text = entry.first.GetAsUTF8() + "=" +
                               (in_formatValues ? FormatAttrValue(value) : value).GetAsUTF8() + ";";
            if (!leadFound && entry.first.IsEqual(leadKey, false))
            {
                leadFound = true;
                lead.swap(text);
                continue;
            }
            rest += text;
        }
        return vireo_wstring::CreateFromUTF8(lead + rest);
    }

    // An optional setting gives "*KEY:label=value;"; the "*" and an empty label's ":" are left out
    // otherwise. A label may not hold "=", since that is where the parser ends it.
    vireo_wstring ConnectionSettingParser::BuildConnectionString(const RequestMap& in_settings)
    {
        std::string text;
        for (const auto& entry : in_settings)
        {
            CheckKey(entry.first, "=;{}:");
            const ConnectionSetting& setting = entry.second;
            vireo_wstring label;
            setting.GetLabel(label);
            if (ContainsAny(label, "="))
            {
                ThrowInvalid();
            }
            if (setting.IsOptional())
            {
                text.push_back('*');
            }
            text += entry.first.GetAsUTF8();
            if (0 < label.GetLength())
            {
                text += ":" + label.GetAsUTF8();
            }
            text += "=" + FormatRequestValues(setting.GetValues()) + ";";
        }
        return vireo_wstring::CreateFromUTF8(text);
    }

    // "a;b" becomes "{a;b}" and "a}b" becomes "{a}}b}". An empty value stays empty and returns
    // before value[0] is read. White space at the end needs no braces, as a bare value is read up
    // to its ";".
    vireo_wstring ConnectionSettingParser::FormatAttrValue(const vireo_wstring& in_value)
    {
        std::string value = in_value.GetAsUTF8();
        if (value.empty())
        {
            return vireo_wstring::Empty();
        }
        // The parse skips white space before a value, so a value that
        // begins with it must be braced to keep it.
        if ((std::string::npos == value.find_first_of(BRACE_FORCING)) && !IsWhitespace(value[0]))
        {
            return in_value;
        }
        return vireo_wstring::CreateFromUTF8(Brace(value));
    }
}
}
