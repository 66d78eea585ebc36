#ifndef VIREO_SUPPORT_SQLTRANSLATION_H
#define VIREO_SUPPORT_SQLTRANSLATION_H

#include "Support/AutoPtr.h"
#include "Support/SharedLibrary.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // An ODBC translation library and its two conversion entry points.
    class SqlTranslation
    {
    public:
        // Raises the loader's "LibLoadErr" or "LibFunctLoadErr".
        explicit SqlTranslation(const vireo_wstring& in_path);

        // As the constructor, but every error other than std::bad_alloc
        // becomes DIAG_CANT_LOAD_TRANS_DLL (IM009) with the loader's message.
        static AutoPtr<SqlTranslation> MakeNewSqlTranslationFromPath(const vireo_wstring& in_path);

        void* GetDriverToDataSource() const { return m_driverToDataSource; }
        void* GetDataSourceToDriver() const { return m_dataSourceToDriver; }

    private:
        SqlTranslation(const SqlTranslation&) = delete;
        SqlTranslation& operator=(const SqlTranslation&) = delete;

        AutoPtr<SharedLibrary> m_library;
        void* m_driverToDataSource;
        void* m_dataSourceToDriver;
    };
}
}

#endif
