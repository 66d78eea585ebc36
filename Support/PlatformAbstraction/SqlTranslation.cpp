/*
 * Loads a translation library and looks up its two conversion entry points while the object is
 * built, so an instance exists only with both lookups done.
 */
#include "Support/SqlTranslation.h"

#include <new>

#include "Support/ErrorException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    SqlTranslation::SqlTranslation(const vireo_wstring& in_path)
        : m_library(new SharedLibrary(in_path, nullptr)),
          m_driverToDataSource(m_library->GetSymbol("SQLDriverToDataSource", true)),
          m_dataSourceToDriver(m_library->GetSymbol("SQLDataSourceToDriver", true))
    {
        // A failed lookup unwinds m_library, which closes the library again.
    }

    AutoPtr<SqlTranslation> SqlTranslation::MakeNewSqlTranslationFromPath(
        const vireo_wstring& in_path)
    {
        try
        {
            return AutoPtr<SqlTranslation>(new SqlTranslation(in_path));
        }
        catch (const std::bad_alloc&)
        {
            // Running out of memory is passed on unchanged. Other failures become
            // DIAG_CANT_LOAD_TRANS_DLL, with the original exception's diagnostic inside.
            throw;
        }
        catch (...)
        {
            VIREO_THROW(ErrorException(DIAG_CANT_LOAD_TRANS_DLL,
                                       ErrorException::GetCurrentExceptionLocalizableDiagnostic(-1),
                                       -1, -1));
        }
    }
}
}
