/*
 * Creates the shared object on the first call and never deletes it.
 */
#include "upload_progress.h"

UploadProgress* UploadProgress::instance()
{
    static UploadProgress* progress = new UploadProgress;
    return progress;
}
