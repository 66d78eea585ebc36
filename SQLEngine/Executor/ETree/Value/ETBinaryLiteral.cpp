#include "SQLEngine/Executor/ETree/Value/ETBinaryLiteral.h"

#include <string>

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETBinaryLiteral::ETBinaryLiteral(const vireo_wstring& in_hexString)
    {
        ParseData(in_hexString);
    }

    ETBinaryLiteral::~ETBinaryLiteral()
    {
    }

    vireo_wstring ETBinaryLiteral::GetLogString() const
    {
        return vireo_wstring(L"ETBinaryLiteral");
    }

    void ETBinaryLiteral::ParseData(const vireo_wstring& in_hexString)
    {
        VIREO_ASSERT(in_hexString.GetLength() % 2 == 0);
        const vireo_uint32 digits = static_cast<vireo_uint32>(in_hexString.GetLength());
        m_value.resize(digits / 2);
        if (0 == digits)
        {
            return;
        }
        // The UTF-8 form is never shorter than the UTF-16 one, so reading
        // as many bytes as there are code units stays inside it; a
        // non-ASCII character fails as a digit that is not hexadecimal.
        const std::string narrow = in_hexString.GetAsUTF8();
        RUR::RURTypeUtilities::HexStringToBinary(narrow.c_str(), digits, m_value.data());
    }

    bool ETBinaryLiteral::RetrieveData(DataRequest& io_dataRequest)
    {
        if (m_value.empty())
        {
            io_dataRequest.GetSqlData()->SetLength(0);
            return false;
        }
        return SatisfyWith(io_dataRequest, m_value.data(), static_cast<vireo_uint32>(m_value.size()));
    }
}
}
