// The meaning a coloured mark carries on screen; the kit maps each tone to the palette in one place.
#pragma once

enum class Tone
{
    neutral, // secondary text, unrecognised values
    info,    // brand, active, in progress
    success, // done, present, approved
    warning, // pending, waiting
    danger,  // rejected, absent, urgent, failure
};
