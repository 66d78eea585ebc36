/*
 * Reads the settings of one section of the ODBC ini files through the installer library's
 * SQLGetPrivateProfileString. The library is searched for on first use and kept in s_odbcInstLib,
 * until UnloadODBCInstLib destroys it. GetKeyValuePairs first asks for the section's list of names
 * and then for each name's value, and both kinds of read go through ReadProfileString, which
 * enlarges its buffer until the answer fits. Text is converted to the application's encoding on
 * the way in and back again on the way out.
 */
#include "ODBC/ODBCIniReader.h"

#include <dlfcn.h>

#include <string>
#include <vector>

#include "ODBC/ODBCInternalException.h"
#include "Support/AutoPtr.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnosticBuilder.h"
#include "Support/SharedLibrary.h"
#include "Support/ThreadSafeLazy.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const LOG_NAMESPACE = "Vireo::ODBC";
        const char* const LOG_CLASS = "ODBCIniReader";

        const char* const GET_PRIVATE_PROFILE_STRING = "SQLGetPrivateProfileString";
        const char* const CLEAR_INI_CACHE = "__clear_ini_cache";

        const std::string g_odbcini(".odbc.ini");
        const std::string g_odbcinstinit(".odbcinst.ini");

        // The installer answers in an int, so no result can be longer.
        const vireo_int32 FIRST_BUFFER_SIZE = 4096;
        // The largest size that can be doubled within 32 bits: twice this is 2147483646.
        const vireo_int32 LAST_DOUBLING_SIZE = 1073741823;
        const vireo_int32 LARGEST_BUFFER_SIZE = 2147483647;

        typedef int (*GetPrivateProfileStringFunction)(const char* in_section,
                                                       const char* in_entry,
                                                       const char* in_default, char* out_buffer,
                                                       int in_bufferSize,
                                                       const char* in_fileName);
        typedef void (*ClearIniCacheFunction)();

        // Accepts a library that exports the profile function, and keeps the address so that it
        // need not be looked up again.
        class ODBCInstLibPredicate : public SharedLibrary::Predicate
        {
        public:
            bool IsAcceptable(const SharedLibrary& in_library) const override
            {
                // Overwritten at each test, with null for a rejected library. The method is const,
                // hence the mutable member.
                m_function = in_library.GetSymbol(GET_PRIVATE_PROFILE_STRING, false);
                return nullptr != m_function;
            }

            // The address found in the library accepted last.
            void* GetFunction() const { return m_function; }

        private:
            mutable void* m_function = nullptr;
        };

        std::vector<vireo_wstring> GetCandidates()
        {
            // The process first: a driver manager that linked its installer
            // library has it loaded already.
            std::vector<vireo_wstring> candidates(1, vireo_wstring());
            for (const std::string& name : VireoSettingReader::GetODBCInstLibs())
            {
                candidates.push_back(vireo_wstring::CreateFromUTF8(name));
            }
            return candidates;
        }

        // Marks the library that holds in_symbol as never to be unloaded.
        void KeepLoaded(void* in_symbol)
        {
            // dladdr finds the file that the symbol's address belongs to; if it cannot, the
            // library is simply left as it is.
            Dl_info info;
            if ((0 == dladdr(in_symbol, &info)) || (nullptr == info.dli_fname))
            {
                return;
            }
            // RTLD_NOLOAD yields a handle only if the library is loaded already, and RTLD_NODELETE
            // marks it to stay.
            void* const handle =
                SharedLibrary::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            if (nullptr != handle)
            {
                // Gives back the extra reference taken by dlopen; the mark remains.
                dlclose(handle);
            }
        }

        // Owns the loaded installer library together with the two functions taken from it, whose
        // pointers are valid only as long as Library is.
        struct ODBCInstLib
        {
            ODBCInstLib(const std::vector<vireo_wstring>& in_candidates,
                        const ODBCInstLibPredicate& in_predicate) :
                Library(in_candidates, in_predicate, nullptr),
                GetPrivateProfileStringFn(
                    reinterpret_cast<GetPrivateProfileStringFunction>(in_predicate.GetFunction())),
                ClearIniCacheFn(
                    reinterpret_cast<ClearIniCacheFunction>(Library.GetSymbol(CLEAR_INI_CACHE, false)))
            {
                VIREO_ASSERT(GetPrivateProfileStringFn);
                // An installer caches every answer (unixODBC keeps each for
                // 20 seconds) and may not export the hook that empties the
                // cache. Unloading it then would lose what the cache holds,
                // once per connection; it stays, and its cache stays reachable.
                if (nullptr == ClearIniCacheFn)
                {
                    KeepLoaded(in_predicate.GetFunction());
                }
            }

            // The body runs before the members are destroyed, so the library is still held while
            // its hook is called.
            ~ODBCInstLib()
            {
                if (nullptr != ClearIniCacheFn)
                {
                    ClearIniCacheFn();
                }
            }

            // Must stay the first member: members are initialised in the order of declaration, and
            // both function pointers depend on the search that Library's constructor makes with
            // the predicate.
            SharedLibrary Library;
            GetPrivateProfileStringFunction GetPrivateProfileStringFn;
            ClearIniCacheFunction ClearIniCacheFn;
        };

        // Creates the library holder on demand. A failure of any kind is turned into one
        // ODBCInternalException that carries the original error as its parameter.
        class ODBCInstLibSingleton
            : public ThreadSafeLazy<const ODBCInstLib, ODBCInstLibSingleton,
                                    AutoPtr_DefaultDeallocator<const ODBCInstLib>, void>
        {
        protected:
            const ODBCInstLib* DoCreateInstance() override
            {
                try
                {
                    const ODBCInstLibPredicate predicate;
                    return new ODBCInstLib(GetCandidates(), predicate);
                }
                catch (...)
                {
                    VIREO_THROW(ODBCInternalException(
                        LocalizableDiagnosticBuilder(ODBC_ERROR,
                                                     vireo_wstring(L"NoSQLGetPrivateProfileString"), 1)
                            .AddParameter(ErrorException::GetCurrentExceptionLocalizableDiagnostic(-1))
                            .Build(false)));
                }
            }
        };

        ODBCInstLibSingleton s_odbcInstLib;

        const std::string& GetFileName(ODBCIniReader::Source in_source)
        {
            switch (in_source)
            {
                case ODBCIniReader::ODBC_INI:
                    return g_odbcini;
                case ODBCIniReader::ODBCINST_INI:
                    return g_odbcinstinit;
            }
            // Reached only with a value outside the enum, as both cases above return.
            VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_source));
            return g_odbcini;
        }

        std::string ToAppEncoding(const vireo_wstring& in_text)
        {
            return in_text.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
        }

        vireo_wstring FromAppEncoding(const char* in_text, vireo_int32 in_length)
        {
            return vireo_wstring(in_text, in_length, vireo_wstring::GetAppCharEncoding());
        }

        // One installer call with a buffer that grows until the answer fits;
        // false on a negative answer or one that never fits.
        bool ReadProfileString(GetPrivateProfileStringFunction in_function,
                               const std::string& in_section, const char* in_entry,
                               const std::string& in_fileName, std::vector<char>& io_buffer,
                               vireo_int32& out_length, ILogger* in_log)
        {
            // A null in_entry asks the installer for the names in the section instead of one
            // value. The buffer keeps its grown size for the caller's next read.
            for (;;)
            {
                const vireo_int32 size = static_cast<vireo_int32>(io_buffer.size());
                const int result = in_function(in_section.c_str(), in_entry, "", io_buffer.data(),
                                               size, in_fileName.c_str());
                if (result < 0)
                {
                    return false;
                }
                // A cut answer fills the buffer up to its terminator and cannot be told from one
                // that just fits, so both are read again. With 4096 bytes, a result of 4094 is
                // accepted and one of 4095 leads to a second call with 8192.
                if (result < size - 1)
                {
                    out_length = result;
                    return true;
                }
                if (LARGEST_BUFFER_SIZE == size)
                {
                    ERROR_LOG(in_log, LOG_NAMESPACE, LOG_CLASS, "GetKeyValuePairs",
                              "SQLGetPrivateProfileString result too large.");
                    return false;
                }
                // From 4096 the size doubles up to 1073741824, which is above LAST_DOUBLING_SIZE;
                // the next step is therefore LARGEST_BUFFER_SIZE and not an overflowing product.
                const vireo_int32 next = (size <= LAST_DOUBLING_SIZE) ? size * 2 : LARGEST_BUFFER_SIZE;
                // Nothing of the cut answer is kept, so the old bytes need no copy.
                std::vector<char>(static_cast<std::size_t>(next)).swap(io_buffer);
            }
        }

        // Adds the section's settings to io_settings. A section without names gives an empty list
        // and leaves the map as it was, without an error. If reading a value fails, the settings
        // stored before it remain in the map.
        void GetKeyValuePairsT(GetPrivateProfileStringFunction in_function,
                               const vireo_wstring& in_section, const std::string& in_fileName,
                               RUR::RURConnSettingRequestMap& io_settings, ILogger* in_log)
        {
            const std::string section = ToAppEncoding(in_section);
            std::vector<char> keys(FIRST_BUFFER_SIZE);
            vireo_int32 keysLength = 0;
            if (!ReadProfileString(in_function, section, nullptr, in_fileName, keys, keysLength,
                                   in_log))
            {
                VIREO_THROW(ODBCInternalException(
                    vireo_wstring(L"SQLGetPrivateProfileStringGetKeysFailed"),
                    { in_section, vireo_wstring::CreateFromUTF8(in_fileName) }));
            }
            // Separate from keys, because name and end point into that buffer while the values are
            // read. It is shared by the whole loop, so one long value enlarges it for those that
            // follow.
            std::vector<char> value(FIRST_BUFFER_SIZE);
            const char* name = keys.data();
            const char* const end = keys.data() + keysLength;
            // The list ends with an empty name; keysLength bounds a list the
            // installer did not terminate.
            while ((name < end) && ('\0' != *name))
            {
                const std::size_t nameLength = std::char_traits<char>::length(name);
                vireo_wstring key = FromAppEncoding(name, static_cast<vireo_int32>(nameLength));
                // Trims only the copy used for the lookup and as the map's key; nameLength still
                // counts the untrimmed name.
                key.Trim();
                vireo_int32 valueLength = 0;
                // The temporary string behind c_str() lives until the full expression ends, so it
                // outlasts the call.
                if (!ReadProfileString(in_function, section, ToAppEncoding(key).c_str(),
                                       in_fileName, value, valueLength, in_log))
                {
                    VIREO_THROW(ODBCInternalException(
                        vireo_wstring(L"SQLGetPrivateProfileStringGetValueFailed"),
                        { key, in_section, vireo_wstring::CreateFromUTF8(in_fileName) }));
                }
                // Replaces a value already stored under this key, so of two equal names the later
                // read wins.
                io_settings[key] = Variant(FromAppEncoding(value.data(), valueLength));
                // Steps over the name and its terminator. For DSN and UID the names start at
                // offsets 0 and 4, and the step from 4 reaches 8, where the list ends.
                name += nameLength + 1;
            }
        }
    }

    // Throws an ODBCInternalException if the installer library cannot be found or a read fails.
    void ODBCIniReader::GetKeyValuePairs(Source in_source, const vireo_wstring& in_section,
                                         RUR::RURConnSettingRequestMap& io_settings,
                                         ILogger* in_log)
    {
        const std::string& fileName = GetFileName(in_source);
        // The singleton keeps ownership of this pointer, so UnloadODBCInstLib must not run while
        // the call below is using it.
        const ODBCInstLib* library = s_odbcInstLib.GetInstance();
        GetKeyValuePairsT(library->GetPrivateProfileStringFn, in_section, fileName, io_settings,
                          in_log);
    }

    // Destroying the holder empties the installer's cache, if the library exports the hook, before
    // the library is let go.
    void ODBCIniReader::UnloadODBCInstLib()
    {
        s_odbcInstLib.DestroyInstance();
    }
}
}
