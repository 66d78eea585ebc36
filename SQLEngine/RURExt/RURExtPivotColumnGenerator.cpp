/*
 * Names a pivot result column from the entry's own name or, when that is null, from its values,
 * followed by the alias if there is one. For example, the values 'Q1' and 2020 with the alias
 * total give Q1_2020_total.
 */
#include "SQLEngine/RURExt/RURExtPivotColumnGenerator.h"

#include "SQLEngine/AETree/Value/AEPivotColumn.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The values' texts joined by "_".
    vireo_wstring PivotValuesName(const std::vector<PSParseNode*>& in_values)
    {
        vireo_wstring name(L"");
        for (size_t i = 0; i < in_values.size(); ++i)
        {
            if (0 != i)
            {
                name += vireo_wstring(L"_");
            }
            PSParseNode& value = *in_values[i];
            // A parent node stands for a whole subtree, so its text has to be generated as SQL.
            if (PS_DT_PARENT == value.GetDataType())
            {
                PSSql92Generator generator(true, false);
                name += generator.GenerateSqlFragment(&value);
                continue;
            }
            const vireo_wstring& text = value.ToString();
            const vireo_int32 length = text.GetLength();
            // The length test keeps a lone quote from counting as both the opening and the closing
            // one, which would ask Substr for -1 characters. Quotes doubled inside the literal
            // stay doubled.
            if ((PS_DT_LITERAL == value.GetDataType()) && (1 < length) && (static_cast<vireo_int32>(L'\'') == text.CharAt(0)) &&
                (static_cast<vireo_int32>(L'\'') == text.CharAt(length - 1)))
            {
                name += text.Substr(1, length - 2);
            }
            else
            {
                name += text;
            }
        }
        return name;
    }
}

    RURExtPivotColumnGenerator::RURExtPivotColumnGenerator()
    {
    }

    RURExtPivotColumnGenerator::~RURExtPivotColumnGenerator()
    {
    }

    vireo_wstring RURExtPivotColumnGenerator::GenerateColumnName(const vireo_wstring& in_alias,
                                                                 const AEPivotColumn& in_entry,
                                                                 const std::vector<PSParseNode*>& in_values)
    {
        vireo_wstring name = in_entry.GetName();
        // Only a null name is replaced by the values; an empty one is kept.
        if (name.IsNull())
        {
            name = PivotValuesName(in_values);
        }
        if (!in_alias.IsNull())
        {
            name += vireo_wstring(L"_") + in_alias;
        }
        return name;
    }
}
}
