#include "support/TestSqlDataEngine/TestNativeValue.h"

#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestNativeValue::TestNativeValue() : m_buildRefreshes(0), m_fillType(0)
    {
    }

    TestNativeValue::~TestNativeValue()
    {
    }

    void TestNativeValue::Record(const vireo_wstring& in_text, const std::vector<vireo_wstring>& in_names)
    {
        m_text = in_text.GetAsUTF8();
        m_names.clear();
        for (const vireo_wstring& name : in_names)
        {
            m_names.push_back(name.GetAsUTF8());
        }
    }

    void TestNativeValue::UpdateParameterMetadata(AutoVector<SqlTypeMetadata>& io_metadata, bool in_isBuildTime)
    {
        if (in_isBuildTime)
        {
            ++m_buildRefreshes;
        }
        if (0 == m_fillType)
        {
            return;
        }
        for (SqlTypeMetadata*& entry : io_metadata)
        {
            if (nullptr == entry)
            {
                entry = SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                    m_fillType, false, ZUZ_BUFFER_OWNED);
            }
        }
    }
}
}
