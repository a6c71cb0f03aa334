#pragma once
// How the delivery preparation tells that two programmes show one film and
// which of two listings of one broadcast keeps its title. A programme is
// described by its film when it has one, else by its analysed title; a
// programme whose title was never analysed is described by an analysis that
// is not stored in it, so that stored programmes are only read. Directors
// are never part of these descriptions.

#include "core/FilmIdentity.h"

class CKdMovie;
class CKdTopic;
class ExpertTrust;

// The film's titles, year, series and countries.
void FillFilmIdentity(const CKdMovie& film, FilmIdentity& identity);

// Fills an empty identity from the programme's film, else its analysed
// title, else a fresh analysis of its title.
void FillTopicIdentity(const CKdTopic& topic, FilmIdentity& identity);

// Whether both programmes show one film (series numbers compared).
bool IsSameTopicFilm(const CKdTopic& a, const CKdTopic& b);

// Whether the new programme's title should replace the stored one's: it is
// the better title, unless the new listing comes from an unreliable source
// and the stored one does not.
bool PrefersNewTopic(const CKdTopic& item, const CKdTopic& stored, const ExpertTrust& trust);
