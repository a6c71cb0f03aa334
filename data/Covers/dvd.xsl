<?xml version="1.0" encoding="UTF-8"?>
<!-- One DVD cover per disc, at the box's size (273 x 183 mm: back 129 mm,
     spine 14 mm, front 130 mm): the collection's title and the disc's number
     on the spine and the front, the films on the front and, with their
     years, directors and (in mode 2) plots, on the back. A backslash and an
     "n" in a plot stand for a line break. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <xsl:template match="/Covers">
    <html>
      <head>
        <title><xsl:value-of select="@Title"/></title>
        <style type="text/css">
body { font-family: "Liberation Sans", Arial, sans-serif; margin: 10mm; }
table.cover { width: 273mm; height: 183mm; border-collapse: collapse; page-break-after: always; margin-bottom: 10mm; }
table.cover td { border: 0.3mm solid #888888; vertical-align: top; padding: 5mm; overflow: hidden; }
td.back { width: 119mm; font-size: 8pt; }
td.spine { width: 4mm; padding: 5mm 2mm; font-size: 9pt; font-weight: bold; text-align: center; }
td.front { width: 120mm; text-align: center; }
.collection { font-size: 20pt; font-weight: bold; margin: 15mm 0 4mm 0; }
.disc { font-size: 11pt; color: #555555; margin-bottom: 10mm; }
.front-film { font-size: 13pt; margin: 2mm 0; }
.film { font-weight: bold; margin-top: 3mm; }
.details { color: #444444; }
.plot { margin-top: 1mm; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="Cover"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Cover">
    <table class="cover">
      <tr>
        <td class="back">
          <xsl:for-each select="Movie">
            <div class="film"><xsl:call-template name="title"/></div>
            <div class="details">
              <xsl:value-of select="@Year"/>
              <xsl:for-each select="Credits/Director">
                <xsl:text>, </xsl:text>
                <xsl:value-of select="Russian"/>
              </xsl:for-each>
            </div>
            <xsl:if test="/Covers/@Mode = 2 and Plot">
              <div class="plot">
                <xsl:call-template name="lines">
                  <xsl:with-param name="text" select="Plot"/>
                </xsl:call-template>
              </div>
            </xsl:if>
          </xsl:for-each>
        </td>
        <td class="spine">
          <xsl:value-of select="/Covers/@Title"/>
          <br/>
          <xsl:value-of select="@No"/>
        </td>
        <td class="front">
          <div class="collection"><xsl:value-of select="/Covers/@Title"/></div>
          <div class="disc">Диск <xsl:value-of select="@No"/> из <xsl:value-of select="/Covers/@NumDiscs"/></div>
          <xsl:for-each select="Movie">
            <div class="front-film"><xsl:call-template name="title"/></div>
          </xsl:for-each>
        </td>
      </tr>
    </table>
  </xsl:template>

  <!-- The film's first Russian title, else its first title. -->
  <xsl:template name="title">
    <xsl:choose>
      <xsl:when test="Translations/Translation[@Russian = '1']">
        <xsl:value-of select="Translations/Translation[@Russian = '1'][1]"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="Translations/Translation[1]"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '\n')">
        <xsl:value-of select="substring-before($text, '\n')"/>
        <br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '\n')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
