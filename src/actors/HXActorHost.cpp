/*
 * Defines the default world() here because HXActorHost.h only forward-declares HXWorldHost.
 */
#include "actors/HXActorHost.h"

#include "world/HXWorldHost.h"

HXWorldHost& HXActorHost::world() { return HXWorldHost::get(); }
