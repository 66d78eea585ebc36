#ifndef VIREO_TESTS_TESTETMATERIALIZERINDEXES_H
#define VIREO_TESTS_TESTETMATERIALIZERINDEXES_H

#include <functional>
#include <map>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENamedRelationalExpr;
    class AEParameter;
    class AESelect;
    class ETMaterializer;
    class ETParameterData;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The test materializer's indexed road: a filter `column = ?` straight
    // over a table that has a seekable index whose first key column is that
    // column and that gives table bookmarks becomes an ETIndexedTable fed by
    // an ETIndexBookmarkSource over an ETIndex, whose ETSeekConditionGenerator
    // reads the parameter (its source listens to the parameter's data, so a
    // new value seeks again). `column = literal` seeks the literal, through
    // a converting source when its type is not the column's. The indexed
    // table stands for the table in
    // io_relations. Any other filter gives null, for the plain road.
    struct TestETMaterializerIndexes
    {
        typedef std::function<Support::SharedPtr<SQLEngine::ETParameterData>(SQLEngine::AEParameter*)>
            ParameterDataStep;

        static Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeIndexedSelect(
            SQLEngine::ETMaterializer& in_materializer, SQLEngine::AESelect& in_select,
            const ParameterDataStep& in_parameterData,
            std::map<const SQLEngine::AENamedRelationalExpr*, SQLEngine::ETRelationalExpr*>& io_relations);
    };
}
}

#endif
