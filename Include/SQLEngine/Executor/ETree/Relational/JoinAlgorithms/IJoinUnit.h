#ifndef VIREO_SQLENGINE_IJOINUNIT_H
#define VIREO_SQLENGINE_IJOINUNIT_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    // One side's current set of rows, handed out by a join algorithm, which
    // owns it; the conditioned join only borrows it and closes it when it
    // leaves the pair. Column numbers are those of the unit's own input.
    class IJoinUnit
    {
    public:
        virtual ~IJoinUnit();

        // The column's value in the current row, as ETRelationalExpr
        // delivers it: true when more of the cell remains.
        virtual bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) = 0;

        // Whether the cell will be read again from its beginning; false here.
        virtual bool MarkCell(vireo_uint16 in_column);

        virtual void Close() = 0;

        // True when a next row became current.
        virtual bool MoveToNextRow() = 0;

        // The current row took part in a match.
        virtual void Match() = 0;

    protected:
        IJoinUnit();

    private:
        IJoinUnit(const IJoinUnit&) = delete;
        IJoinUnit& operator=(const IJoinUnit&) = delete;
    };
}
}

#endif
